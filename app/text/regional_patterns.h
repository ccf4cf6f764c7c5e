#pragma once
// The user's date and time patterns are written in the Windows pattern
// language (yyyy/M/d, tt h:mm:ss); the C library formats with strftime. These
// convert one into the other. Every run of one pattern letter is one token:
//   date: yyyy and longer %Y, y to yyy %y; MMMM %B, MMM %b, M and MM %m;
//         dddd %A, ddd %a, d and dd %d
//   time: t and tt %p; H and HH %H; h and hh %I; m and mm %M; s and ss %S
// Any other character stands for itself ('%' is escaped for strftime).
#include <optional>
#include <string>
#include <string_view>

namespace app_text {

std::string StrftimeFromDatePattern(std::string_view pattern);
std::string StrftimeFromTimePattern(std::string_view pattern);

// The date and time boxes of the dialogs take their own pattern language
// (yyyy, MM, dd, HH, hh, mm, ss, AP, names as MMM and dddd; other text between
// apostrophes). This writes a strftime format in it, so that the boxes show
// dates and times as the program's texts do; nothing when the format holds a
// conversion the boxes cannot show (a week number, a time zone, %x).
std::optional<std::string> BoxFormatFromStrftime(std::string_view format);

// A text that can stand in a file name on Windows and Linux alike: '/' and
// ':' become '-'; '\', '*', '?', '<', '>', '|', '"' and '^' become blanks.
std::string MakeFileSafe(std::string_view text);

}  // namespace app_text
