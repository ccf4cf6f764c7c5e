#include "reply_reader.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace wirelink {

namespace {

// The bytes of a frame before its rule can be chosen: the header, address and function.
size_t HeadOf(const Framing& framing) { return framing.headerSize + 2; }

bool Takes(const Framing& framing, ReplyRouter* router, const uint8_t* frame, size_t length, int transaction) {
    if (router != nullptr) return router->Judge(frame, length) == ReplyRouter::kTake;
    return framing.answers == nullptr || framing.answers(frame, length, transaction);
}

// How long to wait for the next bytes: for the first, until the wait ends;
// within a frame of known length, until then too (a frame may pause within
// its wait), and past it for as long as a pause within a frame lasts; within
// a frame whose length only the line tells, that pause alone.
int NextBytesWithin(const TryWait& wait, size_t got, ReplyProgress where) {
    const int left = MsLeft(wait.deadline);
    if (got == 0 || wait.silenceMs <= 0) return left;
    if (where.state == ReplyProgress::kUntilSilence) return wait.silenceMs;
    return std::max(left, wait.silenceMs);
}

}  // namespace

TryWait TryWait::From(Clock::time_point sent, int waitMs, int waitsAgain, int silenceMs) {
    return {sent + std::chrono::milliseconds(waitMs), waitMs, waitsAgain, silenceMs};
}

void TryWait::PassedOver() {
    if (waitsAgain <= 0) return;
    --waitsAgain;
    deadline = std::max(deadline, Clock::now() + std::chrono::milliseconds(waitMs));
}

FrameRead ReadFrame(Transport& line, const Framing& framing, ReplyLength rule, int transaction, TryWait& wait,
                    std::vector<uint8_t>& arrived, ReplyRouter* router) {
    // Room for the longest reply and one byte more, so an overlong one is seen.
    arrived.resize(framing.MaxReply() + 1);
    size_t got = 0;
    ReplyProgress where{};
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
            wait.PassedOver();
            continue;
        }
        // Never more than the frame needs: on a stream the next bytes may be another's.
        const size_t upTo = where.state == ReplyProgress::kUntilSilence ? arrived.size() : where.length;
        const int within = NextBytesWithin(wait, got, where);
        // Past the wait what has come already still counts: on a busy machine
        // this thread may wake late, after the instrument's reply has come in
        // time, and the next try would throw that reply away.
        const int n = got > 0 ? line.ReceiveRest(arrived.data() + got, upTo - got, within)
                              : line.Receive(arrived.data() + got, upTo - got, within);
        if (n < 0) {
            arrived.resize(got);
            return {FrameRead::kFailed, got, where};
        }
        if (n > 0) {
            got += static_cast<size_t>(n);
            continue;
        }
        // A frame that only a silence ends has ended; any other is cut.
        if (got > 0 && where.state == ReplyProgress::kUntilSilence) {
            if (router == nullptr || router->Judge(arrived.data(), got) == ReplyRouter::kTake) {
                arrived.resize(got);
                return {FrameRead::kTaken, got, where};
            }
            got = 0;
            wait.PassedOver();
            if (MsLeft(wait.deadline) > 0) continue;
        }
        arrived.resize(got);
        return {FrameRead::kNoMore, got, where};
    }
    arrived.resize(got);
    return {FrameRead::kTaken, got, where, got - where.length};
}

int ReadReply(Transport& line, const Framing& framing, ReplyLength rule, int transaction, ReplyTimes times,
              std::vector<uint8_t>& arrived, uint8_t* out, int capacity, ReplyRouter* router, bool waitsAgain,
              FrameRead* ended) {
    TryWait wait = TryWait::From(Clock::now(), times.totalMs, waitsAgain ? kMostWaitsAgain : 0, times.silenceMs);
    const FrameRead read = ReadFrame(line, framing, rule, transaction, wait, arrived, router);
    if (ended != nullptr) *ended = read;
    return framing.unwrap(arrived.data(), read.got, read.where, transaction, out, capacity);
}

}  // namespace wirelink
