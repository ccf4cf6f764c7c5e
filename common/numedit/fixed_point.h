#pragma once
// Values typed into the numeric edit control stored as fixed-point integers.
#include <cstdint>

namespace numedit {

// value x 10^decimals as an integer, rounded half away from zero on the value
// as it is written in decimal (its shortest text that reads back as the same
// double): 2.675 gives 268 with 2 decimals although the double is 2.67499999...,
// 0.29 gives 29, -0.5 with 0 decimals gives -1. Callers that store a typed value
// in fixed point use this, never a cast that truncates. Throws std::range_error
// when the value is not finite or the result does not fit 64 bits.
std::int64_t ToFixedPoint(double value, int decimals);

}  // namespace numedit
