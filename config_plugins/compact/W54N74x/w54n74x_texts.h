#pragma once
// The W54N74x texts: labels and buttons under their control's number, the
// rest under these ids and the engine's (meter_texts.h).
namespace w54n74x::text {

inline constexpr int kCaptionFlow = 1;
inline constexpr int kDirectionList = 2;
inline constexpr int kNoYesList = 3;
// Each command's texts: question, not supported, done, failed.
inline constexpr int kZeroAdjustmentTexts = 20;
inline constexpr int kClearTotalTexts = 30;

}  // namespace w54n74x::text
