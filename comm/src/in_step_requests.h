#pragma once
// The requests that bring a serial line back in step (owed_tries.h): each one
// an instrument answers, whose answer no try owed at its address could give.
// A standard instrument is asked a shorter read of registers it has answered
// before, or of those the request to come asks (never a function it may
// ignore); an instrument of its own protocol a request its module or plug-in
// names. Nothing is ever asked that could change the instrument: no write,
// and no request of its own protocol that nobody named. Pure logic.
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
};

class InStepRequests {
public:
    // The instrument at the request's address gave it an answer that is no
    // exception: a standard read of these registers is one it answers.
    void Answered(const uint8_t* request, size_t len);
    // A request the instrument at frame[0] answers, named by its module or
    // plug-in, whose reply ends by `rule`.
    void Name(const uint8_t* frame, size_t len, ReplyLength rule);

    // A request to `address` whose answer no try owed there (but tries of the
    // same frame) could give; `asked` is the request to come, whose registers
    // serve where it is a standard read. Nothing when none is known.
    std::optional<InStepRequest> For(uint8_t address, const OwedTries& owed, const uint8_t* asked,
                                     size_t askedLen) const;

private:
    struct Read {
        uint8_t function;
        uint16_t first;
        uint16_t count;
    };
    // A read of fewer of the registers of `read` that tells itself apart.
    static std::optional<InStepRequest> ShorterRead(uint8_t address, const Read& read, const OwedTries& owed);
    std::array<std::optional<Read>, 256> answeredReads_{};
    std::array<std::optional<InStepRequest>, 256> named_{};
};

}  // namespace wirelink
