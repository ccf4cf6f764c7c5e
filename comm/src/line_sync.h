#pragma once
// Keeping a late answer from becoming another request's data (owed_tries.h
// says how a line's answers are told apart): the reading of a reply that
// passes over the late answers of other tries, and what the link does before
// a request while answers are owed.
#include <cstdint>
#include <vector>

#include "answer_times.h"
#include "framing.h"
#include "in_step_requests.h"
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
    InStepRequests& known;
    AnswerTimes& times;
    int silenceMs;                  // ends a reply whose length only the line tells
    std::vector<uint8_t>& arrived;  // the reader's buffer
    const CModbusR* link;           // whose traffic the frames are, for the observer
};

// The reply to the request asked last (on TCP its transaction id), read with
// the caller's rule: an answer the line owes a try sent before it (on a
// serial line, one such a try could give) is counted and passed over;
// anything else is the reply.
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
// time each took, from the latest try of its request) and shows them to the
// traffic observer; whether `frame` (as on the wire) answered an owed try.
bool CountOwedAnswer(LineBook& book, const uint8_t* frame, size_t length);

// How bringing a line in step ended.
struct StepOutcome {
    enum State {
        kInStep,     // the request may go out
        kOutOfStep,  // no answer brought the line back in step within the wait
        kFailed,     // the line failed or its waits were abandoned
    } state;
    bool silent;  // not a byte came while it waited
};

// Before a request (address, function, data; its reply read by `rule`) on a
// serial line: takes in what the line holds, then, where an owed answer could
// be taken for the request's own (OwedTries::InTheWay), asks the instrument a
// request whose answer no owed try could give (InStepRequests) and waits up
// to waitMs for the line to be in step. Where no such request is known the
// request goes out all the same: its reader passes over whatever an owed try
// could give.
StepOutcome BringInStep(LineBook& book, const uint8_t* frame, size_t len, ReplyLength rule, int waitMs);

// Asks the instrument at `address` a request whose answer no owed try could
// give, even where nothing is owed, and waits up to waitMs for its answer
// after every answer owed there: a transfer that ends so, with no answer
// nobody owed on the way (OwedTries::Strays), was in step throughout.
// kInStep with `asked` false where no such request is known.
struct Confirmation {
    StepOutcome outcome;
    bool asked;
};
Confirmation ConfirmInStep(LineBook& book, uint8_t address, int waitMs);

}  // namespace wirelink
