#pragma once
// The logarithmic range of the vacuum gauges: a 16-bit code whose high byte
// is the mantissa times ten (10 .. 99) and whose low byte the exponent as a
// signed byte (-9 .. 9), typed and shown as d.dE±d ("2.5E-3").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace k55 {

// Whether a text being typed can still become d.dE±d.
bool IsLogTextPrefix(std::string_view text);
// The code of a whole d.dE±d text, built from its digits (a leading "0.d" is
// normalised, a value below 1.0E-9 held to it); nothing for any other text.
std::optional<uint16_t> LogCode(std::string_view text);
// The text of a code, its mantissa and exponent held to their ranges.
std::string LogText(uint16_t code);

}  // namespace k55
