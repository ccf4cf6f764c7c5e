#pragma once
// Ids of the K04 family's texts in the language builds' text tables. Labels
// and button texts of the input page are keyed by their control's number;
// those of the record page by kRecordLabel + its control's number (the two
// templates reuse numbers).
namespace k04::text {

inline constexpr int kCaptionInput = 1;
inline constexpr int kCaptionMath = 2;
inline constexpr int kCaptionRecord = 3;
inline constexpr int kSqrtBox = 105051;  // the square-root check box's own text
inline constexpr int kFilterUnit = 105052;
inline constexpr int kCutUnit = 105053;
inline constexpr int kRecordLabel = 20000;
inline constexpr int kChannelHeading = 5102;  // the copy list's column

// Option lists of the input page.
inline constexpr int kChannelTypes = 5060;  // by channel type 0 .. 8
inline constexpr int kBurnout = 5062;
inline constexpr int kVacuum = 5065;
// Option lists of the record page (the same texts in both builds).
inline constexpr int kDataTypes = 5123;
inline constexpr int kBackups = 5126;
inline constexpr int kNoYes = 5127;
inline constexpr int kTriggers = 5128;

}  // namespace k04::text
