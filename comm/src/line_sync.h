#pragma once
// Keeping a late answer from becoming another request's data (owed_tries.h
// says whose an answer is): the reading of a reply that passes over the late
// answers of other tries, and the exchange that brings a line back in step
// by an answer that tells itself apart. Both wait by the one rule of waiting
// (reply_reader.h, TryWait).
#include <cstdint>
#include <vector>

#include "answer_times.h"
#include "framing.h"
#include "in_step_requests.h"
#include "owed_tries.h"
#include "reply_reader.h"
#include "step_end.h"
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
    AskedReplyRouter(LineBook& book, const uint8_t* asked, ReplyLength rule, int transaction, Clock::time_point sent)
        : book_(book), address_(asked[0]), function_(asked[1]), rule_(rule), transaction_(transaction), sent_(sent) {}
    ReplyLength RuleFor(const uint8_t* data, size_t got) override;
    Verdict Judge(const uint8_t* frame, size_t length) override;

private:
    LineBook& book_;
    uint8_t address_, function_;
    ReplyLength rule_;
    int transaction_;
    Clock::time_point sent_;
};

// Counts an owed answer among the frames a reading passed over (the time it
// took, from the latest try of its request; as late where that try went out
// before `tryStart`, the send of the try now read; the form the instrument
// gives a request its module named) and what it answered, when it answered
// an owed try.
std::optional<OwedTries::Answer> CountOwedAnswer(LineBook& book, const uint8_t* frame, size_t length,
                                                 Clock::time_point tryStart);

// How an exchange that brings a line in step tries: the requests that tell
// themselves apart are asked until `tries` waits of `waitMs` ran out with no
// answer to them (answered ones cost no try); with `silenceEnds`, a try in
// which nothing at all came is the last, and none waits again for answers
// passed over (TryWait).
struct StepTries {
    int tries;
    bool silenceEnds;
    int waitMs;
};

// How an exchange ended, and whether its last try heard nothing at all.
struct StepResult {
    StepEnd end;
    bool silent;
};

// Before a request (address, function, data; its reply read by `rule`) on a
// serial line: takes in what the line holds, then, where an owed answer could
// be taken for the request's own (OwedTries::InTheWay), asks the instrument
// requests whose answers no owed try could give (InStepRequests) until the
// request's answer can be told apart.
StepResult BringInStep(LineBook& book, const uint8_t* frame, size_t len, ReplyLength rule, StepTries tries);

// Asks the instrument at `address` a request whose answer no owed try could
// give, even where nothing is owed, until an answer to it comes after every
// answer owed there: a transfer that ends so, with no answer nobody owed on the
// way (OwedTries::Strays), was in step throughout.
StepResult ConfirmInStep(LineBook& book, uint8_t address, StepTries tries);

}  // namespace wirelink
