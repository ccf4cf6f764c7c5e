// The English texts of the T-series family code.
#include "shared_pages.h"
#include "tseries_text_ids.h"
#include "tseries_texts.h"

namespace tseries {
namespace {

using namespace text;

// Supplies the English wording of the same pages, dialog and messages as the Chinese table, again
// as constant data reached through one accessor. The kFrame texts begin in lower case and end with
// a full stop so that they read on after the colon before %2 in kBlockNotRead; kCommitStopped even
// continues with a new sentence after %2. Long messages are split into adjacent literals, which
// the compiler joins without a separator, so each piece needs its own space at the break.
// kFrameLate keeps the Chinese names of the main program's settings but adds the key CommSleep,
// which can be found in Config.ini without reading Chinese.
constexpr cfg::TextEntry kTexts[] = {
    {kChannel, "Channel"},
    {kLoop, "LOOP"},
    {kNone, "None"},
    {kShift1, "Shift 1"},
    {kShift1 + 1, "Shift 2"},
    {kShift1 + 2, "Shift 3"},
    {kShift1 + 3, "Shift 4"},
    {kShift1 + 4, "Shift 5"},
    {kAlias, "Alias"},
    {kSeconds, "s"},
    {kMinutes, "Min"},
    {CaptionId(kSystemPage), "System"},
    {CaptionId(kDisplayPage), "Display"},
    {CaptionId(kInputPage), "Input"},
    {CaptionId(kOutputPage), "Output"},
    {CaptionId(kRecordPage), "Record"},
    {CaptionId(kAlarmPage), "Alarm"},
    {CaptionId(kReportPage), "Report"},
    {CaptionId(kPrintPage), "Print"},
    {CaptionId(kCommPage), "Comm"},
    {kCommitWordMissing,
     "The commit word of the %1 instruments is not set. Add it as CommitWord in the %2 section of "
     "%4 (from the instrument's documentation). Nothing was written to the instrument."},
    {kCommitWordInvalid,
     "The commit word \"%5\" in the %3 section of %4 is no number from 0 to 65535. Nothing was "
     "written to the instrument."},
    {kChecksumAddendMissing,
     "The checksum addend of the %1 instruments is not set. Add it as ChecksumAddend in the %2 "
     "section of %4 (from the instrument's documentation). Nothing was written to the instrument."},
    {kChecksumAddendInvalid,
     "The checksum addend \"%5\" in the %3 section of %4 is no number from 0 to 4294967295. "
     "Nothing was written to the instrument."},
    {kCommitNotConfirmed,
     "The instrument did not confirm the commit word %5 (%3 section of %4). If it refused it, "
     "check the word against the instrument's documentation."},
    {kCommitNotConfirmedChecksums,
     "The instrument did not confirm the commit word %5 (%3 section of %4). If it refused it, "
     "check the word and the ChecksumAddend against the instrument's documentation."},
    {kBlockNotRead, "The block at register %1 could not be read: %2"},
    {kCommitNotWritten, "The commit word at register %1 was not taken: %2"},
    {kCommitStopped,
     "The commit word at register %1 may or may not have been taken: %2 Upload to see which "
     "configuration the instrument holds."},
    {kBlockNotWritten, "The block at register %1 could not be written: %2"},
    {kLinkClosed, "the link is closed."},
    {kFrameNotSent, "the link did not take the frame at register %1; the connection may be broken."},
    {kFrameNotAnswered, "the instrument did not answer the frame at register %1 in time."},
    {kFrameReplyMalformed, "the reply to the frame at register %1 was short or malformed."},
    {kFrameRefused, "the instrument refused the frame at register %1 with exception %2 (%3)."},
    {kFrameEchoMismatch, "the instrument's reply to the frame at register %1 named other registers than the frame."},
    {kBlockPastLastRegister, "the block passes the last register, 65535; nothing was sent."},
    {kBlockOddSize,
     "the block holds an odd number of bytes, which no frame of whole registers carries; nothing was "
     "sent."},
    {kFrameInvalid, "the frame at register %1 does not fit a Modbus frame; nothing was sent."},
    {kFrameOutOfStep,
     "answers to earlier frames (of this or an earlier transfer) were still arriving when the frame at register %1 "
     "was due. Try again in a few seconds."},
    {kFrameStopped, "the transfer was stopped before the frame at register %1 was answered."},
    {kFrameLate,
     "the instrument answers the frame at register %1, but later than the %4 ms it was waited for (通讯延时 and the "
     "time the line's speed takes): raise 通讯延时 (the main program's 通讯设置; CommSleep in the [ComParm] section "
     "of Config.ini) and try again."},
    {kUploadOutOfStep,
     "The upload is not taken: the instrument's answers came late, and one may have been taken for another "
     "block's. Upload again."},
    {kDownloadOutOfStep,
     "Every block was written, but the instrument's answers came late and one may have been taken for another "
     "frame's. Upload to see which configuration the instrument holds."},
    // System page.
    {LabelId(kSystemPage, 5093), "Alias:"},
    {LabelId(kSystemPage, 5002), "Language:"},
    {LabelId(kSystemPage, 5001), "Cold Adjust:"},
    {LabelId(kSystemPage, 5094), "Cold Junction:"},
    // Display page.
    {LabelId(kDisplayPage, 5089), "BgColor:"},
    {LabelId(kDisplayPage, 5090), "Brightness:"},
    {LabelId(kDisplayPage, 5091), "Direction:"},
    {LabelId(kDisplayPage, 5092), "First View:"},
    {LabelId(kDisplayPage, 5076), "Group"},
    {LabelId(kDisplayPage, 5097), "Scale Mode"},
    {LabelId(kDisplayPage, 5077), "Channel / Color"},
    {LabelId(kDisplayPage, 5079), "Channel"},
    // Communication page.
    {LabelId(kCommPage, 5115), "Address"},
    {LabelId(kCommPage, 5108), "ByteSwap"},
    {LabelId(kCommPage, 5109), "Baudrate"},
    {LabelId(kCommPage, 5111), "Parity"},
    {LabelId(kCommPage, 5113), "Baudrate (Port2)"},
    {LabelId(kCommPage, 5114), "Parity (Port2)"},
    {LabelId(kCommPage, 5116), "IP Address"},
    {LabelId(kCommPage, 5119), "SubMask"},
    {LabelId(kCommPage, 5121), "Gateway"},
    {LabelId(kCommPage, 5117), "Port"},
    {LabelId(kCommPage, 5110), "Timeouts"},
    {MessageId(kCommPage, 0), "Please enter an address as four numbers from 0 to 255, such as 192.168.1.100."},
    // Print page.
    {LabelId(kPrintPage, 5118), "Key Trigger Print"},
    {LabelId(kPrintPage, 5120), "Time Print"},
    {LabelId(kPrintPage, 5122), "Interval H"},
    {LabelId(kPrintPage, 5124), "M"},
    {LabelId(kPrintPage, 5119), "Print Blank"},
    {LabelId(kPrintPage, 5123), "Print Type"},
    // Output page.
    {LabelId(kOutputPage, 5150), "Output"},
    {LabelId(kOutputPage, 5149), "Source"},
    {LabelId(kOutputPage, 5049), "Adjust(kx+b)  k"},
    {LabelId(kOutputPage, 5050), "b"},
    {LabelId(kOutputPage, 1), "*K and B Range:-99.00~300.00"},
    {LabelId(kOutputPage, 2), "Channel"},
    {LabelId(kOutputPage, 3), "Adjust(kx+b)"},
    {LabelId(kOutputPage, 11), "1"},
    {LabelId(kOutputPage, 12), "2"},
    {LabelId(kOutputPage, 13), "3"},
    {LabelId(kOutputPage, 14), "4"},
    {LabelId(kSystemPage, 1), "RJC:"},
    {LabelId(kSystemPage, 5095), "Chnl"},
    {LabelId(kInputPage, 5051), "Sqrt"},
    // Input page and calibration dialog.
    {kPrecisionRefused,
     "At this precision a value of the channel (view range, b or a calibration point) would not fit the "
     "instrument's field. Nothing was changed."},
    {kFahrenheitRefused,
     "The Fahrenheit range of this signal does not fit the instrument's range fields (at most 3276.7). Nothing was "
     "changed."},
    {kCalibrationCaption, "Correct"},
    {kSections, "Section:"},
    {kSectionsOff, "Close"},
    {kMeasured, "Measure Value"},
    {kCalibrated, "Calibration Value"},
    {kPoint, "Point %d"},
    {LabelId(kInputPage, 5032), "Channel:"},
    {LabelId(kInputPage, 5148), "Tag:"},
    {LabelId(kInputPage, 5133), "Unit:"},
    {LabelId(kInputPage, 5136), "Channel Type:"},
    {LabelId(kInputPage, 5138), "Signal Type:"},
    {LabelId(kInputPage, 5004), "Precision:"},
    {LabelId(kInputPage, 5045), "Signal Scale:"},
    {LabelId(kInputPage, 5047), "View Scale:"},
    {LabelId(kInputPage, 5049), "Adjust(kx+b):"},
    {LabelId(kInputPage, 5140), "Burnout:"},
    {LabelId(kInputPage, 5052), "Filter:"},
    {LabelId(kInputPage, 5053), "Cut:"},
    {LabelId(kInputPage, 1), "s  [Range:0.0~9.9]"},
    {LabelId(kInputPage, 2), "%  [Range:0.0~9.9]"},
    {LabelId(kInputPage, 5055), "Last Chnl"},
    {LabelId(kInputPage, 5054), "Next Chnl"},
    {LabelId(kInputPage, 5056), "Disable"},
    {LabelId(kInputPage, 5057), "Copy"},
    {LabelId(kInputPage, 5058), "Paste"},
    {LabelId(kInputPage, 5059), "Correct"},
    // Alarm page.
    {LabelId(kAlarmPage, 5032), "Channel"},
    {LabelId(kAlarmPage, 5131), "Relay Delay"},
    {LabelId(kAlarmPage, 5134), "I Alm Time"},
    {LabelId(kAlarmPage, 5035), "D Alm Time"},
    {LabelId(kAlarmPage, 5015), "Hysteresis"},
    {LabelId(kAlarmPage, 1), "Type"},
    {LabelId(kAlarmPage, 2), "AlamValue"},
    {LabelId(kAlarmPage, 3), "Relay"},
    {LabelId(kAlarmPage, 11), "1"},
    {LabelId(kAlarmPage, 12), "2"},
    {LabelId(kAlarmPage, 13), "3"},
    {LabelId(kAlarmPage, 14), "4"},
    {LabelId(kAlarmPage, 5057), "Copy"},
    {LabelId(kAlarmPage, 5058), "Paste"},
    // Report page.
    {LabelId(kReportPage, 5004), "Precision"},
    {LabelId(kReportPage, 5095), "SettleTime"},
    {LabelId(kReportPage, 5096), "Shift Num"},
    {LabelId(kReportPage, 1), "Tag"},
    {LabelId(kReportPage, 2), "From(HH:MM)"},
    {LabelId(kReportPage, 3), "To(HH:MM)"},
    {LabelId(kReportPage, 4), ":"},
    {LabelId(kReportPage, 5), ">>"},
    {LabelId(kReportPage, 11), "1"},
    {LabelId(kReportPage, 12), "2"},
    {LabelId(kReportPage, 13), "3"},
    {LabelId(kReportPage, 14), "4"},
    {LabelId(kReportPage, 15), "5"},
    {LabelId(kReportPage, 5032), "Channel"},
    {LabelId(kReportPage, 5014), "Enable"},
    {LabelId(kReportPage, 5033), "Initial"},
    {LabelId(kReportPage, 5034), "Multiple"},
    {MessageId(kReportPage, 0),
     "The shifts run through the day from the start of shift 1: a shift cannot start before the shift before it."},
    // Record page.
    {LabelId(kRecordPage, 5152), "Overwrite:"},
    {LabelId(kRecordPage, 5153), "Rcd Type:"},
    {LabelId(kRecordPage, 5154), "Interval:"},
    {LabelId(kRecordPage, 5155), "Auto Backup:"},
    {LabelId(kRecordPage, 5122), "H"},
    {LabelId(kRecordPage, 5124), "M"},
    {LabelId(kRecordPage, 5162), "Backup dir:"},
    {LabelId(kRecordPage, 5156), "Trigger Event:"},
    {LabelId(kRecordPage, 5080), "Trigger Object:"},
    {LabelId(kRecordPage, 5081), "Trigger Object:"},
    {LabelId(kRecordPage, 5077), "Cycle Period: 24Hours"},
    {LabelId(kRecordPage, 5082), "From"},
    {LabelId(kRecordPage, 5083), "To"},
    {LabelId(kRecordPage, 5084), "[please note, start time must be smaller than end time]"},
    {MessageId(kRecordPage, 0), "Please enter a time of day as HH:MM:SS."},
};

// Positions must agree with the Chinese array, where index 0 also means Chinese and 1 English. The
// order is fixed and does not put the table's own language first.
constexpr std::string_view kLanguages[] = {"Chinese", "English"};
// Index 0 is automatic and 1 manual. The list belongs to system page control 5094, labelled "Cold
// Junction:", not to 5001, the "Cold Adjust:" control.
constexpr std::string_view kColdJunction[] = {"Auto", "Manual"};
// These strings are the same in both languages, as they hold only digits. "1-2 3-4" leaves the
// bytes in order, "2-1 4-3" swaps them within each register, "3-4 1-2" swaps the registers, and
// "4-3 2-1" does both.
constexpr std::string_view kByteOrders[] = {"1-2 3-4", "2-1 4-3", "3-4 1-2", "4-3 2-1"};
// None, odd, even is the order in both tables. An alphabetical order would put Even first and
// shift the meaning of every index.
constexpr std::string_view kParities[] = {"None", "Odd", "Even"};
// "Value" at index 1 stands for the real-time data and "Accu" at index 2 for the accumulated data,
// as the Chinese array spells out; "All" at index 0 covers all data.
constexpr std::string_view kPrintTypes[] = {"All", "Value", "Accu"};
// Yes comes first, so index 0 means that overwriting is on and index 1 that it is off. Code that
// treats the index as a boolean would turn the setting round.
constexpr std::string_view kOverwrite[] = {"Yes", "No"};
// "Real" is short for the real-time value, as the Chinese entry shows, and has nothing to do with
// a number type. The other three are statistics: average, minimum and maximum.
constexpr std::string_view kRecordTypes[] = {"Real", "Average", "Minimum", "Maximum"};
// The letters stand for parts of the date and time and are shown as they are. For the 5th at
// 14:20:30 the file name in both patterns would read 05142030.TMX; the second pattern puts it
// three folders deeper, under day, hour and minute.
constexpr std::string_view kBackupDirs[] = {"/YY_MM/DDHHMMSS.TMX", "/YY_MM/D/H/M/DDHHMMSS.TMX"};
// The order must stay that of the Chinese array, from manual at 0 to power on at 5. "Timer" at
// index 4 is the timed trigger, which the record page's start and end time texts suit.
constexpr std::string_view kTriggers[] = {"Manual", "Alarm", "Relay", "Switch", "Timer", "Power on"};
// The position is one less than the number shown: "Alarm1" is index 0 and "Alarm4" is index 3. The
// list is tied to record page control 5158, apart from the trigger kinds at 5156.
constexpr std::string_view kAlarmPoints[] = {"Alarm1", "Alarm2", "Alarm3", "Alarm4"};
constexpr std::string_view kBackgrounds[] = {"Black", "White"};
constexpr std::string_view kDirections[] = {"Horizontal", "Vertical"};
// The names are shortened from the Chinese ones: "All" is the overview screen, "Bar" the bar
// graph, and "Real Time" and "History" are the two curve screens. The positions, 0 to 4, are the
// same in both tables.
constexpr std::string_view kFirstViews[] = {"All", "Bar", "Real Time", "History", "Function"};
// "Value" here means the scale in engineering units, as opposed to percent. It is not the same
// choice as the "Value" in kPrintTypes, so the two texts should be changed separately.
constexpr std::string_view kScaleModes[] = {"Percent", "Value"};
// Named after the colours they are.
constexpr std::string_view kColours[] = {"Violet",     "Green",  "Blue",       "Light orange", "Pink",
                                         "Steel blue", "Orange", "Dark green", "Light blue",   "Brown"};
constexpr std::string_view kBurnouts[] = {"最小值", "最大值", "保  持", "-.--"};
// The letters are kept as codes in both languages. "I" at index 3 and "D" at index 4 match the
// labels "I Alm Time" and "D Alm Time" of the alarm page, so renaming a code here means renaming
// its label too.
constexpr std::string_view kAlarmTypes[] = {"OFF", "H", "L", "I", "D"};
// Position and hour are the same number, so "08" is entry 8 and the last entry is 23. The Chinese
// array adds the word for hour to each string but keeps the same 24 positions.
constexpr std::string_view kSettleHours[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11",
                                             "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23"};

// Ties each array above to the control that offers it. Most ids combine a page with a control
// number, since a bare number is ambiguous: 5095 is "Chnl" on the system page and "SettleTime" on
// the report page. kCurveColourNames is an id of its own, not built from a page and a control.
// Swapping two arrays of this table would still compile, as they have the same element type, so a
// new row needs checking by eye.
constexpr cfg::ListEntry kLists[] = {
    {ListId(kReportPage, 5095), kSettleHours}, {ListId(kAlarmPage, 5036), kAlarmTypes},
    {ListId(kInputPage, 5140), kBurnouts},     {ListId(kDisplayPage, 5089), kBackgrounds},
    {ListId(kDisplayPage, 5091), kDirections}, {ListId(kDisplayPage, 5092), kFirstViews},
    {ListId(kDisplayPage, 5097), kScaleModes}, {kCurveColourNames, kColours},
    {ListId(kSystemPage, 5002), kLanguages},   {ListId(kSystemPage, 5094), kColdJunction},
    {ListId(kCommPage, 5108), kByteOrders},    {ListId(kCommPage, 5111), kParities},
    {ListId(kPrintPage, 5123), kPrintTypes},   {ListId(kRecordPage, 5152), kOverwrite},
    {ListId(kRecordPage, 5153), kRecordTypes}, {ListId(kRecordPage, 5162), kBackupDirs},
    {ListId(kRecordPage, 5156), kTriggers},    {ListId(kRecordPage, 5158), kAlarmPoints},
};

}  // namespace

// The arrays have the same names as those in the Chinese file; the unnamed namespace keeps them
// apart, so both files can be linked into one program. The language tag is what tells the two
// finished tables from each other, and it has to match the texts in this file.
const cfg::TextTable kEnglishTexts{cfg::PluginLanguage::kEnglish, kTexts, kLists};
// Hands out the one table by reference. It is a namespace-scope constant and not built by the
// call, so repeated calls cost nothing and give the same address.
const cfg::TextTable& EnglishTexts() { return kEnglishTexts; }

}  // namespace tseries
