#include "axis/axis_value_text.h"

#include <algorithm>

#include "platform/c_number.h"

namespace axis {
namespace {

constexpr int kMaxDecimals = 30;

}  // namespace

std::string FormatAxisValue(int decimals, double value, int exponentFlag) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // A tick computed as a negative multiple of 0 is -0; its text is "0".
    value += 0.0;
    const char* prefix = "";
    if (exponentFlag != 0) prefix = value >= 0 ? "1.0E+" : "1.0E";
    return platform::FormatC("%s%.*f", prefix, decimals, value);
}

}  // namespace axis
