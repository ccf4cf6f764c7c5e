#include "reply_reader.h"

#include <chrono>

#include "poll_io.h"

namespace wirelink {

int ReadReply(Transport& line, const Framing& framing, ReplyLength rule, int transaction, ReplyTimes times,
              std::vector<uint8_t>& arrived, uint8_t* out, int capacity, const LateReplySink& late) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(times.totalMs);
    // Room for the longest reply and one byte more, so an overlong one is seen.
    arrived.resize(framing.MaxReply() + 1);
    size_t got = 0;
    ReplyProgress where{};
    for (;;) {
        where = framing.progress(arrived.data(), got, rule);
        if (where.state == ReplyProgress::kOutOfStep) {
            line.DiscardInput();
            break;
        }
        if (where.state == ReplyProgress::kComplete && got >= where.length) {
            if (framing.answers == nullptr || framing.answers(arrived.data(), where.length, transaction)) break;
            // Only the reply's own bytes were read: what follows is the next reply.
            if (late) late(std::vector<uint8_t>(arrived.begin(), arrived.begin() + static_cast<long>(got)));
            got = 0;
            continue;
        }
        // Never more than the reply needs: on a stream the next bytes may be
        // another reply's.
        const size_t upTo = where.state == ReplyProgress::kUntilSilence ? arrived.size() : where.length;
        int wait = MsLeft(deadline);
        if (got > 0 && where.state == ReplyProgress::kUntilSilence && times.silenceMs > 0 && times.silenceMs < wait)
            wait = times.silenceMs;
        // Past the deadline what has come already still counts: on a busy
        // machine this thread may wake late, after the instrument's reply has
        // come in time, and the next try would throw that reply away.
        const int n = line.Receive(arrived.data() + got, upTo - got, wait);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    arrived.resize(got);
    return framing.unwrap(arrived.data(), got, where, transaction, out, capacity);
}

}  // namespace wirelink
