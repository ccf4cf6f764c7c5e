#pragma once
// The W54N74x texts: labels and buttons under their control's number, the
// rest under these ids.
namespace w54n74x::text {

inline constexpr int kCaptionFlow = 1;
inline constexpr int kDirectionList = 2;
inline constexpr int kNoYesList = 3;
inline constexpr int kLinkNotOpened = 10;
inline constexpr int kNoIdentity = 11;
inline constexpr int kValueRefused = 12;  // %1: the setting's label
// Each command's texts: question, not supported, done, failed.
inline constexpr int kZeroAdjustmentTexts = 20;
inline constexpr int kClearTotalTexts = 30;

}  // namespace w54n74x::text
