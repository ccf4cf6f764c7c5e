#pragma once
// INI files as python3's configparser reads them: an independent reader of
// what our writers produce.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace settings_tests {

// The entries of one section in file order, keys lower-cased as configparser
// gives them.
using IniEntries = std::vector<std::pair<std::string, std::string>>;

// Reads `section` of `file` with configparser (strict, no interpolation).
// Fails the current test when Python fails.
IniEntries ReadSectionWithPython(const std::string& file, const std::string& section);

// The value of `key` (lower case) in `entries`, or "<missing>".
std::string ValueOf(const IniEntries& entries, const std::string& key);

// Writes a whole file as given.
void WriteFile(const std::string& path, const std::string& text);

}  // namespace settings_tests
