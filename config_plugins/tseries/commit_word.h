#pragma once
// The word that makes a T-series instrument take a downloaded configuration is
// the instrument firmware's, so it is a setting and never invented: key
// CommitWord of the family's section in Config.ini beside the program
// ([T6BS] CommitWord=0x1234, decimal or 0x hexadecimal).
#include <cstdint>
#include <optional>
#include <string>

namespace tseries {

struct CommitWordSetting {
    enum Problem { kNone, kMissing, kInvalid };
    std::optional<uint16_t> word;
    Problem problem = kNone;
    std::string file;  // the settings file read
    std::string text;  // the setting as it stands
};

CommitWordSetting ReadCommitWord(const std::string& family);

// Parses a setting text: a whole decimal or 0x-hexadecimal number 0 .. 65535.
std::optional<uint16_t> ParseCommitWord(const std::string& text);

}  // namespace tseries
