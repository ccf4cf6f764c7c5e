#include "settings/profile_fields.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/codepage.h"
#include "platform/profile.h"

namespace app_settings {
namespace {

constexpr size_t kRealTextCharacters = 20;
constexpr int kMaxDecimals = 6;

}  // namespace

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
    if (!std::isfinite(value) || value > FLT_MAX) return std::nullopt;
    return negative ? -value : value;
}

double ReadSingleReal(const std::string& file, const std::string& section, const std::string& key, double fallback) {
    const std::string text = FirstCharacters(platform::ProfileReadString(file, section, key, ""), kRealTextCharacters);
    const double value = ParseDecimal(text).value_or(fallback);
    return static_cast<double>(static_cast<float>(value));
}

std::string FormatDecimals(double value, int decimals) {
    char format[16];
    std::snprintf(format, sizeof format, "%%.%dlf", std::clamp(decimals, 0, kMaxDecimals));
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0) return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), format, value);
    return std::string(text.data(), static_cast<size_t>(length));
}

std::string FirstCharacters(std::string_view utf8, size_t count) {
    size_t pos = 0;
    for (size_t characters = 0; pos < utf8.size() && characters < count; ++characters) {
        ++pos;
        while (pos < utf8.size() && (static_cast<unsigned char>(utf8[pos]) & 0xC0) == 0x80) ++pos;
    }
    return std::string(utf8.substr(0, pos));
}

void ReadGbkText(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& fallback, char* field, size_t size) {
    const std::string text = platform::ProfileReadString(file, section, key, fallback);
    platform::WriteGbkField(text, field, size);
}

void WriteGbkText(platform::ProfileSectionWriter& out, const std::string& key, const char* field, size_t size) {
    out.String(key, platform::ReadGbkField(field, size));
}

}  // namespace app_settings
