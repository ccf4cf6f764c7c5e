/*
 * Turns numbers into the control's texts and reads them back. Writing shifts the number slightly
 * away from zero, builds a printf format for the wanted decimals, then formats the shifted number
 * with it. Reading works on the text alone and keeps no state. The exponent readers skip the first
 * four characters without looking at them, so callers should test IsExponentText first: "12345"
 * would read as exponent 5.
 */
#include "numedit/num_text.h"

#include <algorithm>
#include <cmath>

#include "c_number.h"
#include "platform/c_number.h"

namespace numedit {
namespace {

constexpr double kExponentBias = 0.00001;
constexpr double kExponentLimit = 20.0;

// Zero, negative zero included, moves up, so it prints without a minus sign.
double AwayFromZero(double value, double bias) { return value < 0 ? value - bias : value + bias; }

// Characters, not bytes: the bytes that continue a UTF-8 character are skipped.
int CountCharacters(std::string_view text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

int CharactersAfterPoint(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return 0;
    // Counts whatever follows the point, not just digits: "1.5e3" gives 3.
    return std::min(CountCharacters(text.substr(point + 1)), 3);
}

std::string_view ExponentPart(std::string_view text) {
    // A bare "1.0E" leaves nothing to read, which GetExponent turns into 0.
    return text.size() <= kExponentPrefix.size() ? std::string_view{} : text.substr(kExponentPrefix.size());
}

// "%.<decimals>f", the way the formats are built from "%%.%df".
std::string FixedFormat(const char* pattern, int decimals) { return platform::FormatC(pattern, std::max(decimals, 0)); }

}  // namespace

std::string ValueText(double value, int decimals, const NumEditForm& form) {
    return platform::FormatC(FixedFormat("%%.%df", decimals).c_str(), AwayFromZero(value, form.displayBias));
}

std::string ExponentText(double exponent, int decimals) {
    // Only the plus sign is written here; a negative number brings its own minus, so -3 with no
    // decimals gives "1.0E-3".
    const char* pattern = exponent >= 0 ? "1.0E+%%.%df" : "1.0E%%.%df";
    return platform::FormatC(FixedFormat(pattern, decimals).c_str(), AwayFromZero(exponent, kExponentBias));
}

double GetValue(std::string_view text) { return detail::ParseLeadingNumber(text); }

std::optional<double> GetWholeValue(std::string_view text) {
    const std::optional<double> value = detail::ParseWholeNumber(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

int GetDecimals(std::string_view text) { return CharactersAfterPoint(text); }

double GetExponent(std::string_view text) {
    return std::clamp(GetValue(ExponentPart(text)), -kExponentLimit, kExponentLimit);
}

int GetExponentDecimals(std::string_view text) {
    const std::string_view exponent = ExponentPart(text);
    if (exponent.find('.') == std::string_view::npos) return 0;
    const double value = GetExponent(text);
    // Tested after the point, so "1.0E+12" gives 0 while "1.0E+12.5" gives 2.
    if (value >= 10 || value <= -10) return 2;
    return CharactersAfterPoint(exponent);
}

bool IsExponentText(std::string_view text) { return text.starts_with(kExponentPrefix) && CountCharacters(text) <= 12; }

}  // namespace numedit
