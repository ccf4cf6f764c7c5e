#include "in_step_requests.h"

#include "answer_form.h"

namespace wirelink {

namespace {

constexpr size_t kReadSize = 6;  // address, function, first item, count

uint16_t Be16At(const uint8_t* at) { return static_cast<uint16_t>(at[0] << 8 | at[1]); }

}  // namespace

void InStepRequests::Answered(const uint8_t* request, size_t len) {
    if (len != kReadSize || !StandardRead(request[1])) return;
    answeredReads_[request[0]] = Read{request[1], Be16At(request + 2), Be16At(request + 4)};
}

void InStepRequests::Name(const uint8_t* frame, size_t len, ReplyLength rule) {
    if (len < 2) return;
    named_[frame[0]] = InStepRequest{{frame, frame + len}, rule};
}

std::optional<InStepRequest> InStepRequests::ShorterRead(uint8_t address, const Read& read, const OwedTries& owed) {
    // Counts whose answers differ in length, shortest first: one register, or
    // one more byte of bits each time.
    const int step = read.function <= 0x02 ? 8 : 1;
    for (int count = 1; count <= read.count; count += step) {
        InStepRequest request{
            {address, read.function, static_cast<uint8_t>(read.first >> 8), static_cast<uint8_t>(read.first),
             static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)},
            ReplyLength::ByFunction()};
        if (owed.TellsApart(request.frame.data(), request.frame.size(), request.rule)) return request;
    }
    return std::nullopt;
}

std::optional<InStepRequest> InStepRequests::For(uint8_t address, const OwedTries& owed, const uint8_t* asked,
                                                 size_t askedLen) const {
    if (const std::optional<Read>& answered = answeredReads_[address]) {
        if (auto request = ShorterRead(address, *answered, owed)) return request;
    }
    if (const std::optional<InStepRequest>& named = named_[address]) {
        if (owed.TellsApart(named->frame.data(), named->frame.size(), named->rule)) return named;
    }
    if (askedLen == kReadSize && asked[0] == address && StandardRead(asked[1]))
        return ShorterRead(address, {asked[1], Be16At(asked + 2), Be16At(asked + 4)}, owed);
    return std::nullopt;
}

}  // namespace wirelink
