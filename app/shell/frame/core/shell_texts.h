#pragma once
// The shell's texts: string, dialog and control ids of the main frame and its
// dialogs, and their Simplified Chinese table (menu texts are keyed by the
// command ids of command_ids.h).
#include "text/resource_texts.h"

namespace frame {

// String ids. The 29xx ids are texts of this build that the older resources
// did not have.
enum StringId : int {
    IDS_MAIN_TITLE = 128,
    IDS_TB_OPEN = 2000,
    IDS_TB_PRINT = 2001,
    IDS_TB_EXPORT = 2002,
    IDS_TB_CONNECT = 2003,
    IDS_TB_SAVE = 2004,
    IDS_TB_INFO = 2005,
    IDS_TB_FIND = 2006,
    IDS_TB_CURSOR = 2007,
    IDS_TB_ABOUT = 2009,
    IDS_TB_SEARCH = 2010,
    IDS_TB_SPLICE = 2011,
    IDS_TB_MONITOR = 2012,
    IDS_BLANK = 2101,
    IDS_ABOUT = 2214,
    IDS_NO_FILE_FORMAT = 2257,
    IDS_PANE_DEVICE = 2261,
    IDS_PANE_CHANNELS = 2262,
    IDS_PANE_PERIOD = 2263,
    IDS_PANE_INTERVAL = 2264,
    IDS_PANE_TOTAL = 2265,
    IDS_DEVICE_LIST = 2286,
    IDS_VIEWALL_TITLE = 2311,
    IDS_CHOOSE_SAVE_FOLDER = 2312,
    IDS_RESTART_FOR_MODE = 2337,
    IDS_MENU_FILE = 2900,
    IDS_MENU_REALTIME = 2901,
    IDS_MENU_SETTINGS = 2902,
    IDS_MENU_VIEW = 2903,
    IDS_MENU_HELP = 2904,
    IDS_LANGUAGE_EXPORT_MISSING = 2911,
    IDS_SAVE_FOLDER_MISSING = 2912,
    IDS_HELP_NOT_OPENED = 2913,
    IDS_NO_ANALYZER_READS = 3620,
    IDS_NONE_CONFIGURED = 3621,
};

// Dialog ids and their control ids (OK and Cancel are app_text's).
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDC_ABOUT_VERSION = 1055;
inline constexpr int IDD_SAVESET = 421;
inline constexpr int IDC_SAVE_PATH = 1200;
inline constexpr int IDC_SAVE_PATH_LABEL = 1199;
inline constexpr int IDC_BROWSE = 1201;
inline constexpr int IDC_AUTO_SAVE = 1197;
inline constexpr int IDC_AUTO_HOUR = 1198;
// The progress window of a single-device connect.
inline constexpr int IDD_PROGRESS = 327;
inline constexpr int IDC_PROGRESS_BAR = 1050;
inline constexpr int IDC_PROGRESS_TEXT = 1051;

const app_text::TextTable& ShellTexts();

}  // namespace frame
