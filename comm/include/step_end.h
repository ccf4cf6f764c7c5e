#pragma once
// How bringing a serial line back in step ended: the exchange that asks an
// instrument a request whose answer no answer still owed to an earlier request
// could give, and waits for it while the instrument is still answering.
#include <cstdint>

namespace wirelink {

enum class StepEnd : int32_t {
    kInStep,
    // The instrument gave no answer to the exchange's request in its tries
    // (answers to this link's own earlier tries may have come, late), and no
    // answer to an earlier transfer's request came or was due just before it.
    kNoAnswer,
    // Answers to requests a link that held the line before sent, or to
    // another program's, came, or may still come (they were sent just
    // before), but none to the request that tells itself apart: the
    // instrument is still working through an earlier transfer's requests.
    // (Late answers to this link's own requests tell only of a slow
    // instrument: kNoAnswer.)
    kAnswersDue,
    // What came in the exchange's tries failed its check, was cut short or
    // answered nothing asked (a malformed answer), and nothing else did.
    kGarbled,
    // The line failed, its waits were abandoned, or it is not open.
    kFailed,
};

}  // namespace wirelink
