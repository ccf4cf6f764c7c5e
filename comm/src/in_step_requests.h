#pragma once
// The requests that bring a serial line back in step (owed_tries.h): each one
// an instrument answers, whose answer no try owed at its address could give,
// nor the request to come. There is always one to ask, whatever is owed.
//
// Where the address's debts are known, they are taken in this order, each
// asked in two tries in a row while unanswered (an instrument busy a while
// answers a later try), then the next (an instrument may ignore one), the
// first again once one was answered: the request its module or plug-in
// names, for an instrument of its own protocol; reads of fewer of the
// registers it answered last, or of those the request to come asks; a read
// of one holding register, then of one item by each other standard read
// function; last, reads of a few more of the registers to come, and longer
// reads from register 0, of more forms than a line counts owed at one
// address. Where they are not known (another program's answers may be due,
// and that program may be this one run before, which asked the same way),
// one at random, asked as often, among the reads of fewer or a few more of
// the registers to come, of up to sixteen holding registers and the named
// request (else the rest), but a read the instrument refused there when last
// asked. So an answer of the other program's is seldom taken for its own,
// and the request that confirms the first answer never has its form, nor,
// where the instrument refused it, its function. Nothing is ever asked that
// could change the instrument: no write, and no request of its own protocol
// that nobody named. Pure logic.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "owed_tries.h"
#include "reply_length.h"

namespace wirelink {

struct InStepRequest {
    std::vector<uint8_t> frame;  // address, function, data
    ReplyLength rule;            // how its reply ends
    bool named = false;          // the one a module named: its answer's form is the instrument's to tell
};

// The request to come, whose answer the one that brings the line in step must
// not look like either.
struct AskedRequest {
    const uint8_t* frame;
    size_t length;
    ReplyLength rule;
};

// A standard read: its function, first item and count.
struct StandardReadOf {
    uint8_t function;
    uint16_t first;
    uint16_t count;
};

class InStepRequests {
public:
    // The instrument at the request's address gave it an answer that is no
    // exception: a standard read of these registers is one it answers.
    void Answered(const uint8_t* request, size_t len);
    // A request the instrument at frame[0] answers, named by its module or
    // plug-in, whose reply ends by `rule`.
    void Name(const uint8_t* frame, size_t len, ReplyLength rule);
    // The instrument answered the named request with `reply` (address,
    // function, data), in another form than stated: it is asked and told
    // apart by that form from now on.
    void AnsweredInForm(const uint8_t* reply, size_t len);

    // The request to ask `address` next (see above); `asked`, when given, is
    // the request to come.
    InStepRequest Next(uint8_t address, const OwedTries& owed, const AskedRequest* asked);
    // A request asked to bring the address in step was answered with `reply`
    // (address, function, data). An exception answer to the standard read
    // asked last tells that the instrument refuses it, and reads like it
    // (Gathered::Refused): their answers tell no more than their function.
    void PickAnswered(const uint8_t* reply, size_t len);

private:
    // Every request that may be asked now, in order of preference.
    std::vector<InStepRequest> Fitting(uint8_t address, const OwedTries& owed, const AskedRequest* asked) const;
    std::array<std::optional<StandardReadOf>, 256> answeredReads_{};
    // The standard reads each address refused when last asked, the latest last.
    static constexpr size_t kMostRefused = 8;
    std::array<std::vector<StandardReadOf>, 256> refused_{};
    std::array<std::optional<InStepRequest>, 256> named_{};
    // The last request asked to bring an address in step, while unanswered,
    // and its tries in a row.
    struct Pick {
        std::vector<uint8_t> frame;
        int tries = 0;
    };
    static constexpr int kTriesEach = 2;
    std::array<Pick, 256> lastPick_{};
};

}  // namespace wirelink
