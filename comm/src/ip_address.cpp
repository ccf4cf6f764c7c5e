/*
 * Accepts text as an IPv4 address only when four parts and three dots use up the whole string, one
 * position moving through it.
 */
#include <string>

#include "modbus_r.h"

namespace {

// One dotted part: 1 to 3 decimal digits, no leading zero, value in [min, 255].
bool TakeOctet(const std::string& text, size_t& pos, int min) {
    const size_t start = pos;
    int value = 0;
    // Stopping after three digits keeps value at 999 or less; in "1234.1.1.1" the 4 is left where
    // a dot must stand.
    while (pos < text.size() && pos - start < 3 && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    const size_t digits = pos - start;
    if (digits == 0) return false;
    if (digits > 1 && text[start] == '0') return false;
    return value >= min && value <= 255;
}

}  // namespace

int CModbusR::IsIPAddress(const std::string& text) {
    size_t pos = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (pos >= text.size() || text[pos] != '.') return 0;
            ++pos;
        }
        if (!TakeOctet(text, pos, part == 0 ? 1 : 0)) return 0;
    }
    return pos == text.size() ? 1 : 0;
}
