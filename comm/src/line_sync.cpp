#include "line_sync.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "traffic.h"

namespace wirelink {

namespace {

constexpr uint8_t kFunctionBits = 0x7F;

const uint8_t* FrameIn(const Framing& framing, const uint8_t* wire) { return wire + framing.headerSize; }

enum class InStep {
    kYes,     // nothing owed is in the way any longer
    kNo,      // the deadline came first
    kFailed,  // the line failed or its waits were abandoned
};

void ReportPassedOver(LineBook& book, const uint8_t* wire, size_t length) {
    ReportTraffic(TrafficDirection::kReceived, wire, length, book.framing, 0, book.link);
}

// Counts and passes over what arrives; with `endsOnAnswer`, a reading ends
// with an owed answer counted.
class CountingRouter final : public ReplyRouter {
public:
    CountingRouter(LineBook& book, bool endsOnAnswer) : book_(book), endsOnAnswer_(endsOnAnswer) {}
    ReplyLength RuleFor(const uint8_t* head) override {
        const uint8_t* frame = FrameIn(book_.framing, head);
        return book_.owed.RuleFor(frame[0], frame[1]);
    }
    Verdict Judge(const uint8_t* frame, size_t length) override {
        const bool counted = book_.framing.intact(frame, length) && CountOwedAnswer(book_, frame, length);
        ReportPassedOver(book_, frame, length);
        return endsOnAnswer_ && counted ? kTake : kPassOver;
    }

private:
    LineBook& book_;
    bool endsOnAnswer_;
};

// Reads until nothing owed is in the frame's way any longer, or until the
// deadline, which is looked at again after each owed answer that comes.
InStep ReadUntilInStep(LineBook& book, const uint8_t* frame, size_t len,
                       const std::function<Clock::time_point()>& deadline) {
    CountingRouter router(book, true);
    for (;;) {
        const FrameRead read = ReadFrame(book.line, book.framing, ReplyLength::ByFunction(), -1, deadline(),
                                         book.silenceMs, book.arrived, &router);
        switch (read.end) {
            case FrameRead::kTaken:
                if (!book.owed.InTheWay(frame, len)) return InStep::kYes;
                continue;
            case FrameRead::kFailed: return InStep::kFailed;
            case FrameRead::kOutOfStep:
                if (MsLeft(deadline()) > 0) continue;
                return InStep::kNo;
            case FrameRead::kNoMore:
                if (read.got > 0) ReportPassedOver(book, book.arrived.data(), read.got);
                return InStep::kNo;
        }
    }
}

// What the line holds now, counted; the rest of a frame under way is waited
// for as long as a pause inside a reply lasts. False when the line failed.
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
    if (read.end == FrameRead::kNoMore && read.got > 0) ReportPassedOver(book, book.arrived.data(), read.got);
    book.line.DiscardInput();
    return true;
}

}  // namespace

bool CountOwedAnswer(LineBook& book, const uint8_t* frame, size_t length) {
    const Framing& framing = book.framing;
    if (length < framing.headerSize + 2 + framing.checkSize) return false;
    const int transaction = framing.headerSize >= 2 ? frame[0] << 8 | frame[1] : -1;
    const auto answer =
        book.owed.Answered(FrameIn(framing, frame), length - framing.headerSize - framing.checkSize, transaction);
    if (!answer) return false;
    book.times.Took(answer->address, answer->firstSent, Clock::now());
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
    const bool numbered = framing.answers != nullptr;
    if (numbered) {
        if (framing.answers(frame, length, transaction_)) return kTake;
    } else {
        const uint8_t* own = FrameIn(framing, frame);
        if (own[0] == address_ && (own[1] & kFunctionBits) == function_) return kTake;
    }
    const bool owed = CountOwedAnswer(book_, frame, length);
    // A serial frame that answers nothing owed is handed on: its caller
    // refuses another address or function.
    if (!owed && !numbered) return kTake;
    ReportPassedOver(book_, frame, length);
    return kPassOver;
}

bool BringInStep(LineBook& book, const uint8_t* frame, size_t len, int replyWaitMs, int ownReplyMs) {
    if (!TakeInWaiting(book)) return false;
    if (!book.owed.InTheWay(frame, len)) return true;
    const std::optional<SyncRequest> sync = book.owed.SyncFor(frame, len);
    if (sync) {
        int unnumbered = 0;
        std::vector<uint8_t> wire;
        book.framing.wrap(unnumbered, sync->frame.data(), sync->frame.size(), wire);
        const bool sent = book.line.Send(wire.data(), wire.size());
        const auto at = Clock::now();
        ReportTraffic(TrafficDirection::kSent, wire, book.framing, sent ? static_cast<int>(wire.size()) : -1,
                      book.link);
        if (!sent) return false;
        book.owed.Sent(sync->frame.data(), sync->frame.size(), -1, at);
        const auto waited = at + std::chrono::milliseconds(replyWaitMs);
        const InStep answered = ReadUntilInStep(book, frame, len, [&] { return waited; });
        if (answered != InStep::kNo) return answered == InStep::kYes;
    }
    // An answer that comes meanwhile may show the instrument slower than
    // known, and its later answers with it.
    const InStep quiet = ReadUntilInStep(book, frame, len, [&] {
        return book.owed.AnswerableUntil(frame, len, std::max(ownReplyMs, book.times.Longest(frame[0])));
    });
    if (quiet != InStep::kNo) return quiet == InStep::kYes;
    book.owed.ForgetInTheWay(frame, len);
    // Should its answer still come, it shows another function than the
    // request's, which the request's reader hands on as no answer of its own.
    if (sync) book.owed.Withdraw(sync->frame.data(), sync->frame.size());
    return true;
}

}  // namespace wirelink
