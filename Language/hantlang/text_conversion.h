#pragma once
// Hantlang's rules for instrument texts, as plain functions over bytes: what
// the exported text functions write, before it is cut to the caller's room.
#include <cstddef>
#include <string>
#include <string_view>

namespace hantlang {

// The Traditional Chinese mapping keeps at most this many characters.
inline constexpr size_t kMappedCharacters = 63;

// Instruments of the K04 family keep their texts in the code page as they are,
// without Chinese mapping; the model text names the family ("K04", case as
// given).
bool IsK04Model(std::string_view model);

// The bytes of an instrument field of `length` bytes as text: every 0x1C and
// 0x1D is removed, except in the field's last byte, which is kept as it is;
// the text ends at the first zero byte that remains.
std::string StripControlBytes(std::string_view field);

// Display text (UTF-8) of an instrument field: code page 936 read as it is
// for a K04 model; otherwise at most kMappedCharacters characters, each in
// its Traditional form.
std::string DisplayText(std::string_view field, std::string_view model);

// Instrument text (code page 936 bytes) of a display text: as it is for a
// K04 model; otherwise at most kMappedCharacters characters, each in its
// Simplified form.
std::string InstrumentText(std::string_view display, std::string_view model);

// The help file's name.
inline constexpr char kHelpDocFileName[] = "HelpCT.chm";

}  // namespace hantlang
