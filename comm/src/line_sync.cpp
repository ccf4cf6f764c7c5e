#include "line_sync.h"

#include <chrono>
#include <functional>
#include <optional>

#include "traffic.h"

namespace wirelink {

namespace {

constexpr uint8_t kFunctionBits = 0x7F;

const uint8_t* FrameIn(const Framing& framing, const uint8_t* wire) { return wire + framing.headerSize; }

size_t FrameLength(const Framing& framing, size_t wireLength) {
    return wireLength - framing.headerSize - framing.checkSize;
}

void ReportPassedOver(LineBook& book, const uint8_t* wire, size_t length) {
    ReportTraffic(TrafficDirection::kReceived, wire, length, book.framing, 0, book.link);
}

// Counts and passes over what arrives; with `endsOnAnswer`, a reading ends
// with an owed answer counted. Notes whether anything came.
class CountingRouter final : public ReplyRouter {
public:
    CountingRouter(LineBook& book, bool endsOnAnswer) : book_(book), endsOnAnswer_(endsOnAnswer) {}
    ReplyLength RuleFor(const uint8_t* head) override {
        const uint8_t* frame = FrameIn(book_.framing, head);
        return book_.owed.RuleFor(frame[0], frame[1]);
    }
    Verdict Judge(const uint8_t* frame, size_t length) override {
        heard_ = true;
        const bool counted = book_.framing.intact(frame, length) && CountOwedAnswer(book_, frame, length);
        ReportPassedOver(book_, frame, length);
        return endsOnAnswer_ && counted ? kTake : kPassOver;
    }
    bool Heard() const { return heard_; }

private:
    LineBook& book_;
    bool endsOnAnswer_;
    bool heard_ = false;
};

// Reads until `done`, or until the deadline; `done` is looked at after each
// owed answer that comes.
StepOutcome ReadUntil(LineBook& book, Clock::time_point deadline, const std::function<bool()>& done) {
    CountingRouter router(book, true);
    for (;;) {
        const FrameRead read = ReadFrame(book.line, book.framing, ReplyLength::ByFunction(), -1, deadline,
                                         book.silenceMs, book.arrived, &router);
        const bool silent = !router.Heard() && read.got == 0;
        switch (read.end) {
            case FrameRead::kTaken:
                if (done()) return {StepOutcome::kInStep, false};
                continue;
            case FrameRead::kFailed: return {StepOutcome::kFailed, silent};
            case FrameRead::kOutOfStep:
                if (MsLeft(deadline) > 0) continue;
                return {StepOutcome::kOutOfStep, false};
            case FrameRead::kNoMore:
                if (read.got > 0) ReportPassedOver(book, book.arrived.data(), read.got);
                return {StepOutcome::kOutOfStep, silent};
        }
    }
}

// What the line holds now, counted; the rest of a frame under way is waited
// for as long as a pause inside a reply lasts, and dropped when it does not
// come. What arrives meanwhile stays for the next reading. False when the
// line failed.
bool TakeInWaiting(LineBook& book) {
    CountingRouter router(book, false);
    FrameRead read = ReadFrame(book.line, book.framing, ReplyLength::ByFunction(), -1, Clock::now(), book.silenceMs,
                               book.arrived, &router);
    if (read.end == FrameRead::kNoMore && read.got > 0) {
        read = ReadFrame(book.line, book.framing, ReplyLength::ByFunction(), -1,
                         Clock::now() + std::chrono::milliseconds(book.silenceMs), book.silenceMs, book.arrived,
                         &router, read.got);
    }
    if (read.end == FrameRead::kFailed) return false;
    if (read.end == FrameRead::kNoMore && read.got > 0) {
        ReportPassedOver(book, book.arrived.data(), read.got);
        book.line.DiscardInput();
    }
    return true;
}

// Sends the request that brings the line in step, owed as one.
bool SendInStep(LineBook& book, const InStepRequest& request) {
    int unnumbered = 0;
    std::vector<uint8_t> wire;
    book.framing.wrap(unnumbered, request.frame.data(), request.frame.size(), wire);
    const auto at = Clock::now();
    const bool sent = book.line.Send(wire.data(), wire.size());
    ReportTraffic(TrafficDirection::kSent, wire, book.framing, sent ? static_cast<int>(wire.size()) : -1, book.link);
    // Bytes that went out may be answered: a failed send is owed all the same.
    book.owed.Sent(request.frame.data(), request.frame.size(), request.rule, -1, at, true);
    return sent;
}

}  // namespace

bool CountOwedAnswer(LineBook& book, const uint8_t* frame, size_t length) {
    const Framing& framing = book.framing;
    if (length < framing.headerSize + 2 + framing.checkSize) return false;
    const int transaction = framing.headerSize >= 2 ? frame[0] << 8 | frame[1] : -1;
    const auto answer = book.owed.Answered(FrameIn(framing, frame), FrameLength(framing, length), transaction);
    if (!answer) return false;
    book.times.Took(answer->address, answer->sent, Clock::now());
    return true;
}

ReplyLength AskedReplyRouter::RuleFor(const uint8_t* head) {
    const uint8_t* frame = FrameIn(book_.framing, head);
    if (frame[0] == address_ && (frame[1] & kFunctionBits) == function_) return rule_;
    return book_.owed.RuleFor(frame[0], frame[1]);
}

ReplyRouter::Verdict AskedReplyRouter::Judge(const uint8_t* frame, size_t length) {
    const Framing& framing = book_.framing;
    // A frame that fails its check answers nothing: the reply is judged bad.
    if (!framing.intact(frame, length)) return kTake;
    if (framing.answers != nullptr) {
        if (framing.answers(frame, length, transaction_)) return kTake;
    } else {
        // A frame no owed try could give is handed on: its caller refuses
        // another address, function or form.
        if (book_.owed.WhoseAnswer(FrameIn(framing, frame), FrameLength(framing, length)) != OwedTries::Whose::kEarlier)
            return kTake;
    }
    CountOwedAnswer(book_, frame, length);
    ReportPassedOver(book_, frame, length);
    return kPassOver;
}

StepOutcome BringInStep(LineBook& book, const uint8_t* frame, size_t len, ReplyLength rule, int waitMs) {
    if (!TakeInWaiting(book)) return {StepOutcome::kFailed, false};
    const auto inStep = [&] { return !book.owed.InTheWay(frame, len, rule); };
    if (inStep()) return {StepOutcome::kInStep, false};
    const std::optional<InStepRequest> request = book.known.For(frame[0], book.owed, frame, len);
    if (!request) return {StepOutcome::kInStep, false};
    if (!SendInStep(book, *request)) return {StepOutcome::kFailed, false};
    return ReadUntil(book, Clock::now() + std::chrono::milliseconds(waitMs), inStep);
}

Confirmation ConfirmInStep(LineBook& book, uint8_t address, int waitMs) {
    if (!TakeInWaiting(book)) return {{StepOutcome::kFailed, false}, false};
    const std::optional<InStepRequest> request = book.known.For(address, book.owed, nullptr, 0);
    if (!request) return {{StepOutcome::kInStep, false}, false};
    if (!SendInStep(book, *request)) return {{StepOutcome::kFailed, false}, true};
    return {ReadUntil(book, Clock::now() + std::chrono::milliseconds(waitMs),
                      [&] { return !book.owed.OwesAt(address) && !book.owed.Unknown(address); }),
            true};
}

}  // namespace wirelink
