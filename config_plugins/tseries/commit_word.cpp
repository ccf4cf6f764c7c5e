/*
 * Reads the commit word from the program's settings file and reports a missing setting apart from
 * an unusable one. ReadCommitWord keeps the file path and raw text beside the result, and
 * ParseCommitWord does the strict number check.
 */
#include "commit_word.h"

#include <cerrno>
#include <cstdlib>

#include "platform/folders.h"
#include "platform/profile.h"

namespace tseries {

std::optional<uint16_t> ParseCommitWord(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const std::string trimmed = text.substr(first, last - first + 1);
    // strtoul itself accepts a sign and negates the value, so signs are refused beforehand.
    if (trimmed[0] == '-' || trimmed[0] == '+') return std::nullopt;
    // The base is chosen here, so a leading zero does not mean octal: 010 is 10. A bare 0x is read
    // as decimal, stops at the x and is refused.
    const bool hex = trimmed.size() > 2 && trimmed[0] == '0' && (trimmed[1] == 'x' || trimmed[1] == 'X');
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(trimmed.c_str(), &end, hex ? 16 : 10);
    // Refuses overflow, text without digits, anything left behind the number, and values above
    // 65535.
    if (errno != 0 || end == trimmed.c_str() || *end != '\0' || value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(value);
}

CommitWordSetting ReadCommitWord(const std::string& family) {
    CommitWordSetting setting;
    setting.file = platform::JoinPath(platform::ProgramFolder(), "Config.ini");
    setting.text = platform::ProfileReadString(setting.file, family, "CommitWord", "");
    setting.word = ParseCommitWord(setting.text);
    if (!setting.word)
        setting.problem = setting.text.empty() ? CommitWordSetting::kMissing : CommitWordSetting::kInvalid;
    return setting;
}

}  // namespace tseries
