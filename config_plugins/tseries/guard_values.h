#pragma once
// The values that only an instrument's firmware defines (the word that makes
// it take a downloaded configuration, the addend of its block checksums) are
// settings, never invented: keys of the family's section of Config.ini beside
// the program ([T3BS] CommitWord=0x1234, decimal or 0x hexadecimal), or of a
// section the family shares ([TSeries] CommitWord for every T-series family
// that sets none of its own). There are no defaults.
#include <cstdint>
#include <optional>
#include <string>

#include "tseries_model.h"

namespace tseries {

inline constexpr const char* kCommitWordKey = "CommitWord";
inline constexpr const char* kChecksumAddendKey = "ChecksumAddend";

struct GuardValue {
    enum Problem { kNone, kMissing, kInvalid };
    std::optional<uint32_t> value;
    Problem problem = kNone;
    std::string file;     // the settings file read
    std::string section;  // where the value stands (kMissing: the family's section)
    std::string text;     // the setting as it stands
};

// The key's value in the family's section, else in the shared one; a value
// above `max` is invalid.
GuardValue ReadGuardValue(const GuardSettings& settings, const char* key, uint32_t max);

// Parses a setting text: a whole decimal or 0x-hexadecimal number 0 .. max.
std::optional<uint32_t> ParseGuardValue(const std::string& text, uint32_t max);

}  // namespace tseries
