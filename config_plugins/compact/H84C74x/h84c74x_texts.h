#pragma once
// The H84C74x texts: check boxes and the button under their control's number,
// the rest under these ids and the engine's (meter_texts.h).
namespace h84c74x::text {

inline constexpr int kCaption = 1;
inline constexpr int kSumNotWhole = 16;  // printf: the sum's whole percent and its four decimals
inline constexpr int kNothingToRead = 17;
inline constexpr int kInstrumentRefused = 18;
// The download button's texts: question, not supported, done, failed.
inline constexpr int kDownloadTexts = 20;

}  // namespace h84c74x::text
