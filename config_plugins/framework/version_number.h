#pragma once
// The firmware version number a device manager derives from the version text
// the host gives SetVersion: the decimal integer that the text's last `digits`
// characters (four by default; a model may read fewer) begin with (leading
// blanks and a sign allowed, reading stops at the first non-digit, 0 when
// there is no digit). A shorter text is read whole. "V1.0-1156" gives 1156,
// "ab12" gives 0; with three characters "V1.0-2345" gives 345.
#include <string_view>

namespace cfg {

int VersionNumberFromText(std::string_view versionText, int digits = 4);

}  // namespace cfg
