#pragma once
// Profile files read and written by python3's configparser, an INI implementation
// independent of ours.
#include <map>
#include <string>

namespace platform_tests {

// Section -> key -> value. configparser keeps the case of section names and
// lower-cases keys.
using IniContent = std::map<std::string, std::map<std::string, std::string>>;

// Reads `file` (UTF-8, with or without a BOM) with configparser in its strict
// mode, which refuses a repeated section or key. False when Python fails.
bool ReadWithPython(const std::string& file, IniContent& content);

// Writes `content` to `file` with configparser ("key = value" lines), as UTF-8
// with a BOM when `bom` is set.
bool WriteWithPython(const std::string& file, const IniContent& content, bool bom);

}  // namespace platform_tests
