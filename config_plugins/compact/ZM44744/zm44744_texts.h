#pragma once
// The ZM44744 texts: labels and buttons under their control's number, the
// rest under these ids.
namespace zm44744::text {

inline constexpr int kCaption = 1;
inline constexpr int kChannel = 5102;       // "Channel", before the channel's number
inline constexpr int kTypeList = 2;         // the six channel types
inline constexpr int kUnknown = 3;          // a code no type has; printf: the code
inline constexpr int kTooManyChannels = 4;  // %1: the channels counted, %2: the most the image holds

}  // namespace zm44744::text
