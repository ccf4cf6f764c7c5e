#include "log_code.h"

#include <algorithm>
#include <cstdio>

namespace k55 {
namespace {

constexpr std::string_view kPattern = "d.dEsd";  // d a digit, s a sign

bool Matches(char c, char pattern) {
    switch (pattern) {
        case 'd': return c >= '0' && c <= '9';
        case 's': return c == '+' || c == '-';
        default: return c == pattern;
    }
}

}  // namespace

bool IsLogTextPrefix(std::string_view text) {
    if (text.size() > kPattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!Matches(text[i], kPattern[i])) return false;
    return true;
}

// The digits give the code exactly; a power of ten in floating point would
// put 2.1E-6 below itself and store 2.0E-6.
std::optional<uint16_t> LogCode(std::string_view text) {
    if (text.size() != kPattern.size() || !IsLogTextPrefix(text)) return std::nullopt;
    int mantissa = 10 * (text[0] - '0') + (text[2] - '0');
    int exponent = (text[5] - '0') * (text[4] == '-' ? -1 : 1);
    if (mantissa < 10) {  // 0.d: d.0 one power lower
        mantissa *= 10;
        --exponent;
    }
    if (mantissa == 0 || exponent < -9) {  // below the smallest code
        mantissa = 10;
        exponent = -9;
    }
    return static_cast<uint16_t>(mantissa << 8 | static_cast<uint8_t>(static_cast<int8_t>(exponent)));
}

std::string LogText(uint16_t code) {
    const int mantissa = std::clamp(code >> 8, 10, 99);
    const int exponent = std::clamp<int>(static_cast<int8_t>(code & 0xFF), -9, 9);
    char text[16];
    std::snprintf(text, sizeof text, "%d.%dE%c%d", mantissa / 10, mantissa % 10, exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return text;
}

}  // namespace k55
