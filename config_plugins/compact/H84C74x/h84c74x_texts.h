#pragma once
// The H84C74x texts: check boxes and the button under their control's number,
// the rest under these ids.
namespace h84c74x::text {

inline constexpr int kCaption = 1;
inline constexpr int kLinkNotOpened = 10;
inline constexpr int kNoIdentity = 11;
inline constexpr int kQuestion = 12;
inline constexpr int kNotSupported = 13;
inline constexpr int kDone = 14;
inline constexpr int kFailed = 15;
inline constexpr int kSumNotWhole = 16;  // printf: the sum's whole percent and its four decimals
inline constexpr int kNothingToRead = 17;
inline constexpr int kInstrumentRefused = 18;

}  // namespace h84c74x::text
