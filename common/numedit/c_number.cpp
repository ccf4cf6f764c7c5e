#include "c_number.h"

#include <locale.h>
#include <clocale>
#include <cstdlib>

namespace numedit::detail {
namespace {

locale_t CLocale() {
    // Created once, on first use, and kept for the life of the process.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

// Length of the decimal number at the start of the text, 0 when there is none.
std::size_t NumberLength(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t integerStart = at;
    at = SkipDigits(text, at);
    std::size_t digits = at - integerStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        at = SkipDigits(text, at);
        digits += at - fractionStart;
    }
    // A sign or "." alone is no number, but "5." and ".5" both are.
    if (digits == 0) return 0;
    // An exponent counts only when it has digits: "1e" is the number 1.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const std::size_t exponentDigitsEnd = SkipDigits(text, exponent);
        if (exponentDigitsEnd > exponent) at = exponentDigitsEnd;
    }
    return at;
}

double ToDouble(std::string_view number) {
    // A string_view need not end in a null character, which strtod_l relies on to stop.
    const std::string copy(number);
    return strtod_l(copy.c_str(), nullptr, CLocale());
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

double ParseLeadingNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsSpace(text[start])) ++start;
    text.remove_prefix(start);
    const std::size_t length = NumberLength(text);
    return length == 0 ? 0.0 : ToDouble(text.substr(0, length));
}

std::optional<double> ParseWholeNumber(std::string_view text) {
    if (text.empty() || NumberLength(text) != text.size()) return std::nullopt;
    return ToDouble(text);
}

}  // namespace numedit::detail
