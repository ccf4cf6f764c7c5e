#pragma once
// Tick values of a value axis between a low and a high limit (either may be
// the larger: a reversed axis counts down). The first value is always the low
// limit and the last the high limit, exactly; between them lie the round
// multiples of the step.
#include <vector>

namespace axis {

// No axis ever gets more values than this; a longer run is cut, keeping the
// high limit as its last value.
inline constexpr int kMaxTickValues = 3000;

// The tick values. The step is 1 with a non-zero fixedStep; otherwise a round
// step (1, 2 or 5 times a power of ten) that gives about 6 to 12 intervals.
// Equal limits with an automatic step are widened to low - 1 .. high + 1.
// Empty when a limit is not finite or the limits leave no step that a double
// can hold (their distance overflows, or is too small to divide).
std::vector<double> ComputeAxisTicks(int fixedStep, double high, double low);

// The number of values ComputeAxisTicks gives for the same arguments.
int CountAxisTicks(int fixedStep, double high, double low);

// count + 1 evenly spaced values from low to high (high exactly last); count
// is capped at kMaxTickValues - 1 intervals. Empty when a limit is not finite.
std::vector<double> ComputeEvenTicks(unsigned count, double high, double low);

}  // namespace axis
