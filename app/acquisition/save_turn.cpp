/*
 * Each SaveTurn holds one count of a semaphore shared by the program, from its construction to its
 * destruction.
 */
#include "acquisition/save_turn.h"

#include <algorithm>
#include <semaphore>

#include "platform/parallel.h"

namespace acquisition {
namespace {

constexpr int kFewestTurns = 4;
constexpr int kMostTurns = 64;

std::counting_semaphore<kMostTurns>& Turns() {
    // Clamped to 4..64: 2 threads give 4 turns, 128 give 64.
    static std::counting_semaphore<kMostTurns> turns(std::clamp(platform::MachineThreads(), kFewestTurns, kMostTurns));
    return turns;
}

}  // namespace

SaveTurn::SaveTurn() { Turns().acquire(); }

SaveTurn::~SaveTurn() { Turns().release(); }

}  // namespace acquisition
