/*
 * Formats and parses numbers independently of the process's locale. Formatting switches the
 * calling thread to a "C" locale for the length of one call, while parsing goes through
 * from_chars, which ignores locales.
 */
#include "platform/c_number.h"

#include <locale.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace platform {
namespace {

// Created on first use and kept for the life of the process, since any thread may be using it.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

// Switches this thread, and only it, to the C locale for as long as it lives.
class CLocaleScope {
public:
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

}  // namespace

std::string FormatC(const char* format, ...) {
    const CLocaleScope c;
    va_list args;
    va_start(args, format);
    va_list measure;
    // The measuring pass uses up its argument list, so it gets a copy and the writing pass the
    // original.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    return text;
}

std::optional<double> ParseDecimal(std::string_view text) {
    size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string_view::npos) return std::nullopt;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    // from_chars takes neither a '+' nor a second sign; the sign is applied here.
    if (pos == text.size() || text[pos] == '+' || text[pos] == '-') return std::nullopt;
    double value = 0;
    const char* first = text.data() + pos;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end == first) return std::nullopt;
    // Tested before the sign is applied, so one bound serves both: "-1e39" is refused like "1e39".
    // "-2,5" passes as -2, because from_chars stops at the comma.
    if (!std::isfinite(value) || value > FLT_MAX) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace platform
