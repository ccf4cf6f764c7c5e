#pragma once
// Texts more than one subsystem of the main program uses: message captions,
// the page number of paged displays and printouts, the columns of file lists,
// the questions on stopping acquisition, why the desktop could not show a
// file, and the ids of the OK and Cancel buttons that every dialog has.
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

const TextTable& CommonTexts();

// The system's own words for an error number (errno).
std::string SystemErrorText(int error);

}  // namespace app_text
