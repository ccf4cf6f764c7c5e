#pragma once
// What a link knows of a serial line (the answers it still owes, the requests
// that bring it back in step), handed from one link to the next that opens the
// same port in this process: a window closed while answers were due, a
// transfer cancelled, or a link opened again, goes on knowing them. A line no
// link of this process has held may owe answers to another program's
// requests, which nobody here knows (OwedTries::OwedElsewhere).
#include <cstdint>
#include <memory>

#include "in_step_requests.h"
#include "owed_tries.h"

namespace wirelink {

struct LineMemory {
    explicit LineMemory(bool numbered) : owed(numbered) {}
    OwedTries owed;
    InStepRequests known;
};

// What the process knows of the serial line `key` (Transport::LineKey), taken
// from where the last link that held it left it; for a line it did not hold,
// what every address owes is unknown.
std::unique_ptr<LineMemory> RecallSerialLine(uint64_t key);
// Keeps what a link that lets the line go knows of it.
void LeaveSerialLine(uint64_t key, std::unique_ptr<LineMemory> memory);

}  // namespace wirelink
