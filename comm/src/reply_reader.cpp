#include "reply_reader.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace wirelink {

namespace {

// The bytes of a frame before its rule can be chosen: the header, address and function.
size_t HeadOf(const Framing& framing) { return framing.headerSize + 2; }

// The most frames passed over that each wait again: more than a line owes.
constexpr int kMostWaitsAgain = 256;

bool Takes(const Framing& framing, ReplyRouter* router, const uint8_t* frame, size_t length, int transaction) {
    if (router != nullptr) return router->Judge(frame, length) == ReplyRouter::kTake;
    return framing.answers == nullptr || framing.answers(frame, length, transaction);
}

}  // namespace

FrameRead ReadFrame(Transport& line, const Framing& framing, ReplyLength rule, int transaction,
                    Clock::time_point deadline, int silenceMs, std::vector<uint8_t>& arrived, ReplyRouter* router,
                    size_t resumeAt, int waitAgainMs) {
    // Room for the longest reply and one byte more, so an overlong one is seen.
    arrived.resize(framing.MaxReply() + 1);
    size_t got = std::min(resumeAt, arrived.size());
    ReplyProgress where{};
    int waitsAgain = 0;
    const auto passedOver = [&] {
        if (waitAgainMs > 0 && waitsAgain++ < kMostWaitsAgain)
            deadline = std::max(deadline, Clock::now() + std::chrono::milliseconds(waitAgainMs));
    };
    for (;;) {
        const ReplyLength frameRule =
            router != nullptr && got >= HeadOf(framing) ? router->RuleFor(arrived.data(), got) : rule;
        where = framing.progress(arrived.data(), got, frameRule);
        if (where.state == ReplyProgress::kOutOfStep) {
            line.DiscardInput();
            arrived.resize(got);
            return {FrameRead::kOutOfStep, got, where};
        }
        if (where.state == ReplyProgress::kComplete && got >= where.length) {
            if (Takes(framing, router, arrived.data(), where.length, transaction)) break;
            // What followed the frame (answers a silence did not part) is the next one.
            std::memmove(arrived.data(), arrived.data() + where.length, got - where.length);
            got -= where.length;
            passedOver();
            continue;
        }
        // Never more than the frame needs: on a stream the next bytes may be another's.
        const size_t upTo = where.state == ReplyProgress::kUntilSilence ? arrived.size() : where.length;
        int wait = MsLeft(deadline);
        if (got > 0 && where.state == ReplyProgress::kUntilSilence && silenceMs > 0 && silenceMs < wait)
            wait = silenceMs;
        // Past the deadline what has come already still counts: on a busy
        // machine this thread may wake late, after the instrument's reply has
        // come in time, and the next try would throw that reply away.
        const int n = got > 0 ? line.ReceiveRest(arrived.data() + got, upTo - got, wait)
                              : line.Receive(arrived.data() + got, upTo - got, wait);
        if (n < 0) {
            arrived.resize(got);
            return {FrameRead::kFailed, got, where};
        }
        if (n == 0) {
            // A frame that only a silence ends has ended.
            const bool ended = got > 0 && where.state == ReplyProgress::kUntilSilence;
            if (ended && router != nullptr && router->Judge(arrived.data(), got) == ReplyRouter::kPassOver) {
                got = 0;
                where = {};
                passedOver();
                if (MsLeft(deadline) > 0) continue;
                arrived.clear();
                return {FrameRead::kNoMore, 0, where};
            }
            arrived.resize(got);
            return {ended ? FrameRead::kTaken : FrameRead::kNoMore, got, where};
        }
        got += static_cast<size_t>(n);
    }
    arrived.resize(got);
    return {FrameRead::kTaken, got, where, got - where.length};
}

int ReadReply(Transport& line, const Framing& framing, ReplyLength rule, int transaction, ReplyTimes times,
              std::vector<uint8_t>& arrived, uint8_t* out, int capacity, ReplyRouter* router, bool waitsAgain) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(times.totalMs);
    const FrameRead read = ReadFrame(line, framing, rule, transaction, deadline, times.silenceMs, arrived, router, 0,
                                     waitsAgain ? times.totalMs : 0);
    return framing.unwrap(arrived.data(), read.got, read.where, transaction, out, capacity);
}

}  // namespace wirelink
