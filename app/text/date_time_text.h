#pragma once
// Dates and times as text in the user's regional formats, for lists, reports
// and file names. The formats are, in this order: the Windows-style patterns
// sShortDate and sTimeFormat in section [International] of Regional.ini in
// the product's data folder (so a user or a test can fix them), else those of
// the user's locale (LC_ALL, LC_TIME, LANG), else "%Y-%m-%d" and "%H:%M:%S",
// which the C locale gets too (not its two-digit-year "%m/%d/%y").
// Times are 64-bit seconds since 1970 (UTC), shown in local time.
//
// The formats are made once and made again only when Regional.ini or the
// locale's name changes, so a call costs a few microseconds; any thread may
// call at any time.
#include <cstdint>
#include <string>

namespace app_text {

// The text of a time that cannot be broken down into a calendar date (a huge
// value read from a damaged file).
inline constexpr const char* kNoTimeText = "----";

// The profile file that can fix the regional formats; empty when the user has
// no data folder.
std::string RegionalProfilePath();

// With fileSafe, characters that cannot stand in a file name are replaced
// (see MakeFileSafe).
std::string FormatDateText(int64_t time, bool fileSafe);
std::string FormatTimeText(int64_t time, bool fileSafe);
// The date text, a blank and the time text.
std::string FormatDateTimeText(int64_t time, bool fileSafe);

// The same formats in the pattern language of the dialogs' date and time
// boxes (see BoxFormatFromStrftime); "yyyy-MM-dd" and "HH:mm:ss" when the
// boxes cannot show a format.
std::string DateBoxFormat();
std::string TimeBoxFormat();

}  // namespace app_text
