#pragma once
// How long each instrument's answers took, by its address, each timed from the
// latest try of the request it answers (an answer that came for an earlier
// try counts from that try): so an owner that learns its waits from these
// learns one that covers the instrument, and no outage, in which tries went
// unanswered, counts as the time an answer took.
#include <array>
#include <cstdint>

#include "poll_io.h"

namespace wirelink {

class AnswerTimes {
public:
    AnswerTimes();
    void Took(uint8_t address, Clock::time_point sent, Clock::time_point arrived);
    // The slowest answer of the address since the last call; -1 when none came.
    int TakeSlowest(uint8_t address);

private:
    std::array<int32_t, 256> slowest_;
};

}  // namespace wirelink
