#pragma once
// One request to an instrument: a frame sent up to a few times until a reply
// arrives that answers it. A reply counts only when it echoes the request's
// address and function code and has the length its rule states, so a short,
// stale or lying reply never becomes data; a late reply to an earlier request,
// which may look the same, the link keeps from meeting this one
// (CModbusR::WriteComm). An exception reply (the function code with bit 7
// set) never counts; its code is handed to the caller.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "step_end.h"

class CModbusR;

namespace request {

// Room for the longest frame a link hands back.
inline constexpr int kReplyBufferSize = 512;

// What a reply must look like to count. The link is told the same, so that a
// reply of a known length ends as soon as it is complete.
struct ReplyRule {
    enum Kind {
        kByteCount,    // reply[countAt] == length, and the reply holds the count and that many bytes
        kFixedLength,  // exactly `length` bytes
        kAtLeast,      // at least `length` bytes
        kZeroStatus,   // an acknowledgement: at least 3 bytes, reply[2] == 0
        // A write's echo: exactly `length` bytes (at least 6) that repeat the
        // request's first register and count (bytes 2-5).
        kEcho,
    } kind;
    int length = 0;
    int countAt = 2;  // kByteCount: the byte that carries the count
    // When not null, a reply of the kind counts only when this accepts it too
    // (a vendor reply whose form the kinds do not state).
    bool (*accepts)(const uint8_t* reply, int length) = nullptr;
};

// Why a request got no reply that counts: what its last try met. A caller
// that reports a failed exchange names this, not a guess.
struct Failure {
    enum Kind {
        kNone,            // a reply counted
        kLinkClosed,      // the link is missing or closed: nothing was sent
        kNotSent,         // the line did not take the frame (a broken connection)
        kNoReply,         // not one byte came back in time
        kMalformed,       // bytes came that answer nothing asked: short, another address or function, a bad check
        kException,       // the instrument refused the request with an exception reply (exceptionCode)
        kCancelled,       // the caller's cancel, or the link's abandoned waits, stopped it
        kWrongEcho,       // a write's echo named other registers (ReplyRule::kEcho)
        kInvalidRequest,  // nothing was sent: no frame carries it (no data, a count out of range, an odd size)
        // Answers the instrument owes earlier transfers (of a link that held
        // the line before) or another program were still due: they could be
        // taken for this one's and no answer that tells itself apart came
        // while they came, or no answer of its own came behind them (where
        // nothing came and nothing was due: kNoReply); or a transfer met
        // answers no request was owed (InStepWatch).
        kOutOfStep,
        // No answer of its own came in time, but the instrument's answers to
        // earlier tries came meanwhile, after their wait: it answers, later
        // than it is waited for (waitMs).
        kLate,
    };
    Kind kind = kNone;
    // The code (reply byte 2) of the last exception reply a try met, 0 when
    // none did; kept when a later try met something else or counted.
    int exceptionCode = 0;
    // Whether a try got no reply in time (its answer came late or not at
    // all); kept when a later try counted.
    bool tryUnanswered = false;
    // kLate: the wait each try had, in ms.
    int waitMs = 0;
};

struct RequestOptions {
    int tries = 3;  // fewer when the link's owner allows fewer (CModbusR::SetTryLimits)
    // A wait after sending, before the reply is read (an instrument that
    // stores what it received before it answers); on top of the link's own.
    std::chrono::milliseconds pauseBeforeReply{0};
    // When not null, no try starts once it is nonzero: a user's stop waits for
    // at most the reply of the try under way.
    const std::atomic<int>* cancel = nullptr;
    // When not null, set to why the request failed (kNone when a reply
    // counted) and the code of the last exception reply.
    Failure* failure = nullptr;
};

// Whether a cancel cell (null: none) asks to stop.
inline bool Cancelled(const std::atomic<int>* cancel) { return cancel != nullptr && cancel->load() != 0; }

// For the early returns of an exchange: sets *failure (when not null) to
// `kind` and gives 0, so that no failed exchange is left without its reason.
inline int Fail(Failure* failure, Failure::Kind kind) {
    if (failure != nullptr) *failure = {kind};
    return 0;
}

// Sends the request (address, function, data) until a reply counts; returns the
// reply's length (copied into reply, at most capacity bytes) or 0 when none
// did or the request was cancelled. A null or closed link returns 0 without
// sending. An answer still owed to a try keeps off later requests by itself
// (CModbusR::WriteComm): a try that the link spent bringing the line in step
// is one of the request's. A cancel, or waits the link's owner abandoned, end
// it at once.
int Request(CModbusR* link, const uint8_t* frame, int len, uint8_t* reply, int capacity, ReplyRule rule,
            RequestOptions options = {});

// Names to the link a request (address, function, data) of an instrument's
// own protocol that it answers and that changes nothing in it, whose reply
// `rule` describes: the link asks it to bring the line back in step
// (CModbusR::SetInStepRequest).
void NameInStepRequest(CModbusR* link, const uint8_t* frame, int len, ReplyRule rule);

// Whether a transfer over a link stayed in step: made as it begins, asked
// once its last block is done. A serial reply carries nothing that tells
// whose it is: a transfer is done only when an answer that tells itself apart
// from every other came after its last block, and no answer came meanwhile
// that no request was owed (one taken for the wrong block would leave its
// twin so). On a line no link of the program has held, the transfer's first
// request waits for answers to another program's requests first
// (CModbusR::WriteComm) and passes them over.
class InStepWatch {
public:
    explicit InStepWatch(CModbusR* link);
    // kNone in step; kOutOfStep when an answer came that nobody was owed or
    // none told itself apart after the others while answers came;
    // kNoReply when the instrument answered nothing; kCancelled when
    // stopped; what else the link met.
    Failure::Kind Confirm();
    // Whether an answer came that no request was owed since it began.
    bool StrayCame() const;
    // Whether, besides, answers to another program's requests were passed
    // over: a transfer that breaks off may have met more of them.
    bool ForeignCame() const;

private:
    CModbusR* link_;
    uint64_t strays_;
    uint64_t foreign_;
};

// What a failed exchange that brings the line in step means for a request.
Failure::Kind FailureOf(wirelink::StepEnd end);

// The frame address of a link: the low byte of its device address.
uint8_t FrameAddress(const CModbusR& link);

// Whether the link is there and open: every exchange asks this first.
bool LinkUsable(const CModbusR* link);

// Whether the link's owner has abandoned its waits (CModbusR::AbandonWaits):
// a transfer that failed then was stopped, not refused by the instrument.
bool LinkStopped(const CModbusR* link);

}  // namespace request
