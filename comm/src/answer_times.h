#pragma once
// How long each instrument's answers took, by its address, timed from the
// first try of the request an answer may belong to: an answer that came for an
// earlier try counts from that try, so an owner that learns its waits from
// these learns one that covers the instrument.
#include <array>
#include <cstdint>

#include "poll_io.h"

namespace wirelink {

class AnswerTimes {
public:
    AnswerTimes();
    void Took(uint8_t address, Clock::time_point firstSent, Clock::time_point arrived);
    // The slowest answer of the address since the last call; -1 when none came.
    int TakeSlowest(uint8_t address);
    // The slowest answer of the address ever seen; 0 when none came.
    int Longest(uint8_t address) const { return longest_[address]; }

private:
    std::array<int32_t, 256> slowest_;
    std::array<int32_t, 256> longest_{};
};

}  // namespace wirelink
