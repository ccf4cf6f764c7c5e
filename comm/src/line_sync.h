#pragma once
// Keeping a late answer from becoming another request's data (owed_tries.h
// says how a line's answers are told apart): the reading of a reply that
// passes over the late answers of other tries, and what the link does before
// a request while answers are owed.
#include <cstdint>
#include <vector>

#include "answer_times.h"
#include "framing.h"
#include "owed_tries.h"
#include "reply_reader.h"
#include "transport.h"

class CModbusR;

namespace wirelink {

// A link's line and what it knows of it, for the routines below.
struct LineBook {
    Transport& line;
    const Framing& framing;
    OwedTries& owed;
    AnswerTimes& times;
    int silenceMs;                  // ends a reply whose length only the line tells
    std::vector<uint8_t>& arrived;  // the reader's buffer
    const CModbusR* link;           // whose traffic the frames are, for the observer
};

// The reply to the request asked last (address, function; on TCP its
// transaction id), read with the caller's rule: an answer the line owes
// another try is counted and passed over; anything else is the reply.
class AskedReplyRouter final : public ReplyRouter {
public:
    AskedReplyRouter(LineBook& book, const uint8_t* asked, ReplyLength rule, int transaction)
        : book_(book), address_(asked[0]), function_(asked[1]), rule_(rule), transaction_(transaction) {}
    ReplyLength RuleFor(const uint8_t* head) override;
    Verdict Judge(const uint8_t* frame, size_t length) override;

private:
    LineBook& book_;
    uint8_t address_, function_;
    ReplyLength rule_;
    int transaction_;
};

// Counts the owed answers among the frames that a reading passed over (the
// time each took, from its first try) and shows them to the traffic
// observer; whether `frame` (as on the wire) answered an owed try.
bool CountOwedAnswer(LineBook& book, const uint8_t* frame, size_t length);

// Before a request (address, function, data) goes out while answers are
// owed: takes in what the line holds, then, where a try owed at its address
// could give an answer taken for its own, sends a request to that address
// whose answer cannot be mistaken for any owed one and waits up to
// replyWaitMs for an answer to it or to a later try. For an instrument that
// speaks only its own protocol no such request exists, and one that leaves it
// unanswered may not take it at all: the line is kept quiet for as long as
// the tries in the way can still be answered (OwedTries::AnswerableUntil, an
// answer of the instrument taking up to ownReplyMs, or as long as the slowest
// of its answers took), and then they, and the unanswered request, are given
// up. False when the line failed or its waits were abandoned: the request
// must not go out.
bool BringInStep(LineBook& book, const uint8_t* frame, size_t len, int replyWaitMs, int ownReplyMs);

}  // namespace wirelink
