#pragma once
#include <string>

namespace axis {

// The text of a tick value with `decimals` decimals (clamped to 0..30), with
// '.' as the decimal point whatever the user's locale. With a
// non-zero exponentFlag the axis is logarithmic and the value is a power of
// ten: 2 gives "1.0E+2" and -3 gives "1.0E-3" with 0 decimals.
std::string FormatAxisValue(int decimals, double value, int exponentFlag);

}  // namespace axis
