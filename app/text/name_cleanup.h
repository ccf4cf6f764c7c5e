#pragma once
#include <string>

namespace app_text {

// The most characters a worksheet name may have.
inline constexpr size_t kMaxSheetNameCharacters = 31;

// A name that a spreadsheet accepts for a worksheet or a column: each of
// . ` ! [ ] ? : * / \ becomes '_', each double quote an apostrophe, and the
// name is cut to kMaxSheetNameCharacters characters (UTF-8 characters, never
// half of one); an apostrophe at its start or end becomes '_' as well, and an
// empty name is "_". Unique names are the caller's affair.
std::string MakeExcelSafeName(const std::string& name);

// The text after the last '.' of the path's file name; empty when it has none
// (a '.' in a folder name does not count).
std::string GetFileExtension(const std::string& path);

}  // namespace app_text
