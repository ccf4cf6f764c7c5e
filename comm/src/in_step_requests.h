#pragma once
// The requests that bring a serial line back in step (owed_tries.h): each one
// an instrument answers, whose answer no try owed at its address could give.
// A standard instrument is asked a shorter read of registers it has answered
// before, or of those the request to come asks; an instrument of its own
// protocol the request its module or plug-in names. Where none of these tells
// itself apart, a standard read of a function nothing owed there uses: its
// answer, even an exception, can look like no owed one. Nothing is ever asked
// that could change the instrument: no write, and no request of its own
// protocol that nobody named. Pure logic.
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

    // A request to `address` whose answer no try owed there could give (but
    // the last one there, when that too was sent to bring the line in step
    // and this is another try of it), nor the request to come (`asked`, when
    // given; its registers serve where it is a standard read). Nothing only
    // where every standard read function is owed there.
    std::optional<InStepRequest> For(uint8_t address, const OwedTries& owed, const AskedRequest* asked) const;

private:
    struct Read {
        uint8_t function;
        uint16_t first;
        uint16_t count;
    };
    // A read of fewer of the registers of `read` that tells itself apart.
    static std::optional<InStepRequest> ShorterRead(uint8_t address, const Read& read, const OwedTries& owed,
                                                    const AskedRequest* asked);
    // A read of one item by a standard function that no try owed at the
    // address, nor the request to come, uses.
    static std::optional<InStepRequest> UnusedFunctionRead(uint8_t address, const OwedTries& owed,
                                                           const AskedRequest* asked);
    std::array<std::optional<Read>, 256> answeredReads_{};
    std::array<std::optional<InStepRequest>, 256> named_{};
};

}  // namespace wirelink
