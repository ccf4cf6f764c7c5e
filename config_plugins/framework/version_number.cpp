/*
 * Cuts the text to its last characters, then parses blanks, one optional sign and digits from the
 * front of that tail.
 */
#include "version_number.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace cfg {

int VersionNumberFromText(std::string_view versionText, int digits) {
    // Clamped to 1 to 4, which also bounds value below to 9999 whatever the caller passes.
    const auto count = static_cast<std::size_t>(std::clamp(digits, 1, 4));
    std::string_view tail = versionText.size() > count ? versionText.substr(versionText.size() - count) : versionText;
    size_t i = 0;
    while (i < tail.size() && (tail[i] == ' ' || tail[i] == '\t')) ++i;
    bool negative = false;
    if (i < tail.size() && (tail[i] == '+' || tail[i] == '-')) {
        negative = tail[i] == '-';
        ++i;
    }
    int value = 0;  // at most four digits: no overflow
    for (; i < tail.size() && std::isdigit(static_cast<unsigned char>(tail[i])); ++i)
        value = value * 10 + (tail[i] - '0');
    return negative ? -value : value;
}

}  // namespace cfg
