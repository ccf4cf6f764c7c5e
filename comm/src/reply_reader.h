#pragma once
// Reading one whole reply from a transport: until it is complete, instead of
// one read after a fixed sleep, so a reply that arrives in pieces is judged
// whole and a quick instrument is not kept waiting.
#include <cstdint>
#include <vector>

#include "framing.h"
#include "poll_io.h"
#include "reply_length.h"
#include "reply_times.h"
#include "transport.h"

namespace wirelink {

// What a reading makes of the frames that arrive on a line where replies to
// other requests may come first (a late answer to an earlier one).
class ReplyRouter {
public:
    enum Verdict { kTake, kPassOver };
    // How a frame of which `got` bytes came (at least the framing's header
    // and two more) ends; the reader's own rule for its reply.
    virtual ReplyLength RuleFor(const uint8_t* data, size_t got) = 0;
    // A complete frame, as on the wire: the reading's reply, or another to
    // pass over (after which the reading goes on within the same time).
    virtual Verdict Judge(const uint8_t* frame, size_t length) = 0;

protected:
    ~ReplyRouter() = default;
};

// How one reading ended.
struct FrameRead {
    enum End {
        kTaken,      // a complete frame the router took (or, without one, the reply)
        kNoMore,     // nothing more came in time: `got` bytes of a frame arrived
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

// Reads frames until one is taken: each until the framing says it is
// complete; one whose length the framing cannot tell ends at a silence of
// silenceMs after its first byte; nothing is waited for past the deadline,
// which a frame the router passes over moves to waitAgainMs from then when
// that is later (the instrument still answering: the reply is behind).
// Where the framing tells whose a reply is and no router is given, a reply to
// another request is passed over. `arrived` is left holding every byte read of
// the last frame (the caller's buffer, reused from read to read); a reading
// may go on with the `resumeAt` bytes of a frame an earlier one left there.
FrameRead ReadFrame(Transport& line, const Framing& framing, ReplyLength rule, int transaction,
                    Clock::time_point deadline, int silenceMs, std::vector<uint8_t>& arrived,
                    ReplyRouter* router = nullptr, size_t resumeAt = 0, int waitAgainMs = 0);

// Reads the reply to the request numbered `transaction` (ReadFrame, the whole
// reply within times.totalMs of the request, or, `waitsAgain`, of the last
// frame the router passed over) and checks it. Result as CModbusR::ReadComm.
int ReadReply(Transport& line, const Framing& framing, ReplyLength rule, int transaction, ReplyTimes times,
              std::vector<uint8_t>& arrived, uint8_t* out, int capacity, ReplyRouter* router = nullptr,
              bool waitsAgain = true);

}  // namespace wirelink
