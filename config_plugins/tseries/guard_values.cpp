/*
 * Looks a guard value up in Config.ini, first in the family's section and then in the shared one,
 * and parses it strictly. The result keeps the file, section and text even on failure, so that a
 * refusal can name them.
 */
#include "guard_values.h"

#include <cerrno>
#include <cstdlib>

#include "platform/folders.h"
#include "platform/profile.h"

namespace tseries {

std::optional<uint32_t> ParseGuardValue(const std::string& text, uint32_t max) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const std::string trimmed = text.substr(first, last - first + 1);
    // strtoull would accept a sign and wrap "-1" to a huge number.
    if (trimmed[0] == '-' || trimmed[0] == '+') return std::nullopt;
    // The base is given outright, so "010" is ten, not octal eight; a bare "0x" is read as decimal
    // and fails at the x.
    const bool hex = trimmed.size() > 2 && trimmed[0] == '0' && (trimmed[1] == 'x' || trimmed[1] == 'X');
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(trimmed.c_str(), &end, hex ? 16 : 10);
    // Rejects overflow, text without digits, trailing characters as in "12ab", and values above
    // max before the narrowing cast.
    if (errno != 0 || end == trimmed.c_str() || *end != '\0' || value > max) return std::nullopt;
    return static_cast<uint32_t>(value);
}

GuardValue ReadGuardValue(const GuardSettings& settings, const char* key, uint32_t max) {
    GuardValue guard;
    guard.file = platform::JoinPath(platform::ProgramFolder(), "Config.ini");
    guard.section = settings.section;
    guard.text = platform::ProfileReadString(guard.file, settings.section, key, "");
    // A value the family sets counts, even one that cannot be read: the
    // shared one was not meant for it.
    if (guard.text.empty() && settings.sharedSection != nullptr) {
        const std::string shared = platform::ProfileReadString(guard.file, settings.sharedSection, key, "");
        if (!shared.empty()) {
            guard.section = settings.sharedSection;
            guard.text = shared;
        }
    }
    guard.value = ParseGuardValue(guard.text, max);
    if (!guard.value) guard.problem = guard.text.empty() ? GuardValue::kMissing : GuardValue::kInvalid;
    return guard;
}

}  // namespace tseries
