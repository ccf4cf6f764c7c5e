/*
 * Converts between profile texts and the value forms the settings records use: reals held at
 * single precision and fixed GBK fields.
 */
#include "settings/profile_fields.h"

#include <algorithm>

#include "platform/c_number.h"
#include "platform/codepage.h"
#include "platform/profile.h"

namespace app_settings {
namespace {

constexpr size_t kRealTextCharacters = 20;
constexpr int kMaxDecimals = 6;

}  // namespace

double ReadSingleReal(const std::string& file, const std::string& section, const std::string& key, double fallback) {
    // An empty fallback sends a missing key the same way as unreadable text: parsing yields no
    // value and the caller's fallback is used.
    const std::string text = FirstCharacters(platform::ProfileReadString(file, section, key, ""), kRealTextCharacters);
    const double value = platform::ParseDecimal(text).value_or(fallback);
    // The fallback is rounded too, so a default of 0.1 equals a stored "0.1".
    return static_cast<double>(static_cast<float>(value));
}

std::string FormatDecimals(double value, int decimals) {
    // A count of 9 becomes 6 and -1 becomes 0.
    return platform::FormatC("%.*f", std::clamp(decimals, 0, kMaxDecimals), value);
}

std::string FirstCharacters(std::string_view utf8, size_t count) {
    size_t pos = 0;
    for (size_t characters = 0; pos < utf8.size() && characters < count; ++characters) {
        // Steps over the lead byte, then over continuation bytes (binary 10xxxxxx), so the cut
        // never splits a well-formed character: one character of "éa" is two bytes.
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
