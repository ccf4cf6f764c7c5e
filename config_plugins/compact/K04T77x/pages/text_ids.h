#pragma once
// Ids of the K04T77x texts in the language builds' text tables. Labels and
// button texts of the input page are keyed by their control's number; those of
// the record page by kRecordLabel + its control's number (the two templates
// reuse numbers).
namespace k04t77x::text {

inline constexpr int kCaptionInput = 1;
inline constexpr int kCaptionMath = 2;
inline constexpr int kCaptionRecord = 3;
inline constexpr int kSqrtBox = 105051;  // the square-root check box's own text
inline constexpr int kFilterUnit = 105052;
inline constexpr int kCutUnit = 105053;
inline constexpr int kRecordLabel = 20000;

// Option lists.
inline constexpr int kChannelTypes = 5060;  // by channel type 0 .. 8
inline constexpr int kBurnout = 5062;
inline constexpr int kVacuum = 5065;

}  // namespace k04t77x::text
