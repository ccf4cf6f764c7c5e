#pragma once
// Live values that move, for trying the suite by hand: the live registers of
// the instruments the views acquire from (ZM44744, H7MD724, W54N74x, Y8BS574)
// follow slow waves inside their channels' ranges, and their totals count up,
// so that the curves and displays of a first try move. Every value is a
// function of the seconds since the start alone: a test knows each one
// served. The personalities themselves start from their fixed values; only
// instrument-sim moves them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "sim/slave.h"

namespace sim {

// One register of live values and what it holds at a time.
struct LiveWord {
    bool input = true;  // an input register, else a holding register
    uint16_t address = 0;
    uint16_t value = 0;
};

// The live registers of `model` `seconds` after the start; none for a model
// whose values stand still.
std::vector<LiveWord> LiveWordsAt(std::string_view model, double seconds);

// Writes them into the instrument's memory.
void MoveLiveValues(Slave& slave, std::string_view model, double seconds);

}  // namespace sim
