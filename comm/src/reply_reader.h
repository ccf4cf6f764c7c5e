#pragma once
// Reading whole frames from a transport under the one rule of waiting of a
// line (TryWait): until a frame is complete, instead of one read after a fixed
// sleep, so a reply that arrives in pieces is judged whole and a quick
// instrument is not kept waiting.
#include <cstdint>
#include <vector>

#include "framing.h"
#include "poll_io.h"
#include "reply_length.h"
#include "reply_times.h"
#include "transport.h"

namespace wirelink {

// How long one try waits for what it reads; the one rule of waiting on a
// line, for a request's reply and for the exchange that brings a line in step
// alike. Its premise: an instrument answers its requests in order, each at
// most once, and an answer to an earlier try that arrives shows it still
// answering.
//
// - A try waits `waitMs` from its send.
// - Each whole frame passed over on the way (an answer owed to an earlier
//   try) waits `waitMs` again from its arrival, for at most `waitsAgain`
//   frames: an owner that shares its line gives none, so that a late
//   instrument holds the line no longer than its wait.
// - A frame whose bytes are still arriving when the wait ends is read on
//   while its bytes keep coming, no pause in it as long as `silenceMs`; a
//   frame whose length only the line tells ends at such a pause.
// - Part of a frame followed by silence past the wait is no answer: it is
//   passed over as the line's loss of step, and nothing more is waited for it.
//
// So a try holds the line no longer than its wait, plus the time of whole
// answers that kept arriving.
struct TryWait {
    Clock::time_point deadline;
    int waitMs;
    int waitsAgain;
    int silenceMs;

    static TryWait From(Clock::time_point sent, int waitMs, int waitsAgain, int silenceMs);
    // A whole frame was passed over.
    void PassedOver();
};

// The most whole frames one try waits again for: more than a line owes one
// instrument.
inline constexpr int kMostWaitsAgain = 32;

// What a reading makes of the frames that arrive on a line where replies to
// other requests may come first (a late answer to an earlier one).
class ReplyRouter {
public:
    enum Verdict { kTake, kPassOver };
    // How a frame of which `got` bytes came (at least the framing's header
    // and two more) ends; the reader's own rule for its reply.
    virtual ReplyLength RuleFor(const uint8_t* data, size_t got) = 0;
    // A complete frame, as on the wire: the reading's reply, or another to
    // pass over (after which the reading goes on under the same wait).
    virtual Verdict Judge(const uint8_t* frame, size_t length) = 0;

protected:
    ~ReplyRouter() = default;
};

// How one reading ended.
struct FrameRead {
    enum End {
        kTaken,      // a complete frame the router took (or, without one, the reply)
        kNoMore,     // the wait ended: nothing came, or `got` bytes of a frame that silence cut
        kOutOfStep,  // what came cannot be a frame; the input still waiting was dropped
        kFailed,     // the line failed or its waits were abandoned
    };
    End end;
    size_t got;           // bytes of the last frame in `arrived`
    ReplyProgress where;  // how far it had come
    // kTaken: bytes of `got` after the frame (the next frame's, where answers
    // came back to back and a silence ended them).
    size_t rest = 0;
};

// Reads frames under `wait` until one is taken: each until the framing says
// it is complete, or, where its length only the line tells, until a silence.
// Where the framing tells whose a reply is and no router is given, a reply to
// another request is passed over. `arrived` is left holding every byte read
// of the last frame (the caller's buffer, reused from read to read).
FrameRead ReadFrame(Transport& line, const Framing& framing, ReplyLength rule, int transaction, TryWait& wait,
                    std::vector<uint8_t>& arrived, ReplyRouter* router = nullptr);

// Reads the reply to the request numbered `transaction`, sent just now, under
// a wait of times.totalMs (waiting again for frames passed over where
// `waitsAgain`), and checks it; `ended`, when given, tells how the reading
// ended. Result as CModbusR::ReadComm.
int ReadReply(Transport& line, const Framing& framing, ReplyLength rule, int transaction, ReplyTimes times,
              std::vector<uint8_t>& arrived, uint8_t* out, int capacity, ReplyRouter* router = nullptr,
              bool waitsAgain = true, FrameRead* ended = nullptr);

}  // namespace wirelink
