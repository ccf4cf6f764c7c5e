/*
 * Keeps the slowest answer time of each address in milliseconds until it is taken.
 */
#include "answer_times.h"

#include <algorithm>
#include <utility>

namespace wirelink {

AnswerTimes::AnswerTimes() { slowest_.fill(-1); }

void AnswerTimes::Took(uint8_t address, Clock::time_point sent, Clock::time_point arrived) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(arrived - sent).count();
    // The floor of 0 keeps a recorded answer above the -1 that stands for none.
    const auto took = static_cast<int32_t>(std::clamp<int64_t>(ms, 0, INT32_MAX));
    slowest_[address] = std::max(slowest_[address], took);
}

int AnswerTimes::TakeSlowest(uint8_t address) { return std::exchange(slowest_[address], -1); }

}  // namespace wirelink
