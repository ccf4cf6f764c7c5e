#include "axis/axis_value_text.h"

#include <algorithm>
#include <cstdio>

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
    // The longest text: prefix, sign, 309 integer digits, point, 30 decimals.
    char text[400];
    std::snprintf(text, sizeof text, "%s%.*f", prefix, decimals, value);
    return text;
}

}  // namespace axis
