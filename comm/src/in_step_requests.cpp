#include "in_step_requests.h"

#include <random>
#include <utility>

#include "answer_form.h"

namespace wirelink {

namespace {

constexpr size_t kReadSize = 6;  // address, function, first item, count
// The standard reads, in the order they are tried where no other request
// tells itself apart: holding registers first, which every instrument of the
// family serves.
constexpr uint8_t kStandardReads[] = {0x03, 0x04, 0x01, 0x02};

uint16_t Be16At(const uint8_t* at) { return static_cast<uint16_t>(at[0] << 8 | at[1]); }

InStepRequest ReadRequest(uint8_t address, uint8_t function, uint16_t first, uint16_t count) {
    return {{address, function, static_cast<uint8_t>(first >> 8), static_cast<uint8_t>(first),
             static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)},
            ReplyLength::ByFunction()};
}

// Whether neither the request's answer could be taken for an owed one's (an
// earlier try's of the same frame neither, unless that too was sent to bring
// the line in step: any answer to either settles what was owed before them),
// nor the asked request's answer for its own.
bool TellsApart(const InStepRequest& request, const OwedTries& owed, const AskedRequest* asked) {
    if (!owed.TellsApart(request.frame.data(), request.frame.size(), request.rule, OwedTries::Retried::kInStep))
        return false;
    if (asked == nullptr) return true;
    const AnswerForm form = AnswerForm::Of(request.frame.data(), request.frame.size(), request.rule);
    return !form.Overlaps(AnswerForm::Of(asked->frame, asked->length, asked->rule));
}

}  // namespace

void InStepRequests::Answered(const uint8_t* request, size_t len) {
    if (len != kReadSize || !StandardRead(request[1])) return;
    answeredReads_[request[0]] = Read{request[1], Be16At(request + 2), Be16At(request + 4)};
}

void InStepRequests::Name(const uint8_t* frame, size_t len, ReplyLength rule) {
    if (len < 2) return;
    named_[frame[0]] = InStepRequest{{frame, frame + len}, rule, true};
}

void InStepRequests::AnsweredInForm(const uint8_t* reply, size_t len) {
    std::optional<InStepRequest>& named = named_[reply[0]];
    if (!named || named->frame[1] != reply[1]) return;
    ReplyLength& rule = named->rule;
    switch (rule.kind) {
        case ReplyLength::kCountAt:
            if (len > static_cast<size_t>(rule.place)) rule.count = reply[rule.place];
            break;
        case ReplyLength::kFixed: rule.size = static_cast<int32_t>(len); break;
        case ReplyLength::kByFunction:
        case ReplyLength::kUnknown: break;
    }
}

std::optional<InStepRequest> InStepRequests::ShorterRead(uint8_t address, const Read& read, const OwedTries& owed,
                                                         const AskedRequest* asked) {
    // Counts whose answers differ in length, shortest first: one register, or
    // one more byte of bits each time.
    const int step = read.function <= 0x02 ? 8 : 1;
    std::vector<InStepRequest> apart;
    for (int count = 1; count <= read.count; count += step) {
        InStepRequest request = ReadRequest(address, read.function, read.first, static_cast<uint16_t>(count));
        if (!TellsApart(request, owed, asked)) continue;
        if (!owed.Unknown(address)) return request;
        apart.push_back(std::move(request));
    }
    if (apart.empty()) return std::nullopt;
    // Where another program's answers may be due, that program may be this
    // one run before, which brought the line in step the same way: one of the
    // counts at random, so that its due answer is seldom taken for this one's
    // (CModbusR::ConfirmReply finds out when it is).
    thread_local std::minstd_rand chance{std::random_device{}()};
    return apart[std::uniform_int_distribution<size_t>(0, apart.size() - 1)(chance)];
}

std::optional<InStepRequest> InStepRequests::UnusedFunctionRead(uint8_t address, const OwedTries& owed,
                                                                const AskedRequest* asked) {
    for (const uint8_t function : kStandardReads) {
        if (owed.AskedOf(address, function)) continue;
        if (asked != nullptr && asked->length >= 2 && asked->frame[1] == function) continue;
        return ReadRequest(address, function, 0, 1);
    }
    return std::nullopt;
}

std::optional<InStepRequest> InStepRequests::For(uint8_t address, const OwedTries& owed,
                                                 const AskedRequest* asked) const {
    if (const std::optional<Read>& answered = answeredReads_[address]) {
        if (auto request = ShorterRead(address, *answered, owed, asked)) return request;
    }
    if (const std::optional<InStepRequest>& named = named_[address]) {
        if (TellsApart(*named, owed, asked)) return named;
    }
    if (asked != nullptr && asked->length == kReadSize && asked->frame[0] == address && StandardRead(asked->frame[1])) {
        const Read read{asked->frame[1], Be16At(asked->frame + 2), Be16At(asked->frame + 4)};
        if (auto request = ShorterRead(address, read, owed, asked)) return request;
    }
    return UnusedFunctionRead(address, owed, asked);
}

}  // namespace wirelink
