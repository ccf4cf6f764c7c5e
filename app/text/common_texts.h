#pragma once
// Texts more than one subsystem of the main program uses: message captions,
// the page number of paged displays and printouts, the columns of file lists,
// the questions on stopping acquisition, why the desktop could not show a
// file, the system's reasons for a failure, and the ids of the OK and Cancel
// buttons that every dialog has.
#include <string>

#include "text/resource_texts.h"

namespace app_text {

enum CommonStringId : int {
    IDS_NOTE = 2318,         // "提示", the caption of information boxes
    IDS_ERROR = 2914,        // "错误", the caption of error boxes
    IDS_PAGE_NUMBER = 2226,  // "第%d页"
    // The columns of the lists of history files.
    IDS_COLUMN_FILE = 2314,   // "文件"
    IDS_COLUMN_START = 2315,  // "开始时间"
    IDS_COLUMN_END = 2316,    // "结束时间"
    // The questions before acquired data is saved on stopping (device list and main frame).
    IDS_STOP_SINGLE_SAVE = 2303,
    IDS_STOP_ALL_SAVE = 2304,
    // Why a file or folder could not be shown: the desktop has no program to open it with.
    IDS_NO_DESKTOP_OPENER = 2937,
    // A settings or configuration file that could not be written: the file and the system's reason.
    IDS_SETTINGS_NOT_WRITTEN = 2964,
};

inline constexpr int IDOK_BUTTON = 1;
inline constexpr int IDCANCEL_BUTTON = 2;

// The system's reasons a user meets, worded in Chinese (ChineseReasons() of
// common/system_reason), string IDS_SYSTEM_REASON_FIRST and on, by place.
inline constexpr int IDS_SYSTEM_REASON_FIRST = 3700;

const TextTable& CommonTexts();
const TextTable& SystemReasonTexts();

// The system's reason for a failure (errno) as the program's language says
// it: the reasons a user meets from the text tables (Traditional with
// Hantlang), every other in the system's own words.
std::string SystemErrorText(int error);

}  // namespace app_text
