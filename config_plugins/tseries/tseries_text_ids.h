#pragma once
// Texts every T-series plug-in's tables carry for the family code, kept once
// in the T-series text table (tseries_texts.h) that each family's table
// chains to. In the texts, {family}, {file} and {setting} stand for the values
// of the moment: the family's settings section, the settings file, the
// setting's text; and {sections}, the sections looked in, {section}, the one
// that holds the setting.
namespace tseries::text {

// The prefix of the channel entries of the pages' lists ("Channel").
inline constexpr int kChannel = 5102;
// The flow pages: the loops' prefix ("LOOP") and "no flow channel".
inline constexpr int kLoop = 5117;
inline constexpr int kNone = 5118;
// The defaults' shift tags (kShift1 .. kShift1 + 4) and alias.
inline constexpr int kShift1 = 5110;
inline constexpr int kAlias = 5116;
// The list of the curve colours' names, in the order of their stored index.
inline constexpr int kCurveColourNames = 9020;

inline constexpr int kCommitWordMissing = 9001;
inline constexpr int kCommitWordInvalid = 9002;
inline constexpr int kChecksumAddendMissing = 9005;
inline constexpr int kChecksumAddendInvalid = 9006;
// The instrument did not confirm the commit (with and without block checksums).
inline constexpr int kCommitNotConfirmed = 9007;
inline constexpr int kCommitNotConfirmedChecksums = 9008;

// Why a block did not move: the sentence with the block's register (%1) and
// the reason (%2); the reasons, with the failing frame's first register (%1),
// an exception code (%2) and its meaning (%3, cfg::ExceptionMeaning).
inline constexpr int kBlockNotRead = 9040;
inline constexpr int kBlockNotWritten = 9041;
inline constexpr int kLinkClosed = 9042;
inline constexpr int kFrameNotSent = 9043;
inline constexpr int kFrameNotAnswered = 9044;
inline constexpr int kFrameReplyMalformed = 9045;
inline constexpr int kFrameRefused = 9046;
inline constexpr int kFrameEchoMismatch = 9047;
inline constexpr int kBlockPastLastRegister = 9048;
inline constexpr int kBlockOddSize = 9049;
inline constexpr int kFrameInvalid = 9050;
inline constexpr int kFrameOutOfStep = 9051;
inline constexpr int kFrameStopped = 9052;
// The instrument answers later than it was waited for; %4: the wait in ms.
inline constexpr int kFrameLate = 9055;
// A transfer whose every block went through, but whose line was not in step
// throughout (request::InStepWatch): an answer may have been taken for
// another frame's.
inline constexpr int kUploadOutOfStep = 9053;
inline constexpr int kDownloadOutOfStep = 9054;
// The commit word's frame at the commit register (%1) with the reason (%2).
inline constexpr int kCommitNotWritten = 9059;
// A stop while the commit word's frame (%1) was under way, with what it met
// (%2): whether the instrument took it is not known.
inline constexpr int kCommitStopped = 9060;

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

// The texts of a page by its kind (shared_pages.h; a family's own pages from
// kFamilyPage on): its caption, the label or text of its control n, the option
// list of its control n, and its message n.
constexpr int CaptionId(int page) { return 6000 + page; }
constexpr int LabelId(int page, int control) { return 100000 * (page + 1) + control; }
constexpr int ListId(int page, int control) { return 100000 * (page + 1) + 50000 + control; }
constexpr int MessageId(int page, int n) { return 100000 * (page + 1) + 90000 + n; }

// Units the pages print after a number: seconds and minutes.
inline constexpr int kSeconds = 9030;
inline constexpr int kMinutes = 9031;

}  // namespace tseries::text
