#pragma once
// Texts every T-series plug-in's tables carry for the family code. In the
// texts, {family}, {file} and {setting} stand for the values of the moment:
// the family's settings section, the settings file, the setting's text; and
// {sections}, the sections looked in, {section}, the one that holds the setting.
namespace tseries::text {

// The prefix of the channel entries of the pages' lists ("Channel").
inline constexpr int kChannel = 5102;
// The list of the curve colours' names, in the order of their stored index.
inline constexpr int kCurveColourNames = 9020;

inline constexpr int kCommitWordMissing = 9001;
inline constexpr int kCommitWordInvalid = 9002;
inline constexpr int kChecksumAddendMissing = 9005;
inline constexpr int kChecksumAddendInvalid = 9006;

// Refusals of the input page's rules.
inline constexpr int kPrecisionRefused = 9003;
inline constexpr int kFahrenheitRefused = 9004;

// The calibration dialog: caption, section label, the "off" item, the column
// heads and the point label (a format with the point's number, "%d").
inline constexpr int kCalibrationCaption = 9010;
inline constexpr int kSections = 9011;
inline constexpr int kSectionsOff = 9012;
inline constexpr int kMeasured = 9013;
inline constexpr int kCalibrated = 9014;
inline constexpr int kPoint = 9015;

}  // namespace tseries::text
