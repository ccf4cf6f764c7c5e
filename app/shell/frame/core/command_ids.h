#pragma once
// The program-wide command ids (menu 128, the toolbar and the device-list
// context menu 345) and the messages through which worker threads reach the
// main frame. The ids are those the resources and the language libraries use.

#include "views/model/view_messages.h"

namespace frame {

inline constexpr int kRecentFileCount = 4;

enum CommandId : int {
    kCmdOpen = 57601,
    kCmdRecentFile1 = 57616,  // the recent files are 57616 .. 57619
    kCmdAbout = 57664,
    kCmdExit = 57665,
    kCmdExportSheet = 32771,
    kCmdRealTime = 32772,
    kCmdStopRealTime = 32773,
    kCmdFileInfo = 32774,
    kCmdFind = 32775,
    kCmdCursorValue = 32776,
    kCmdCommSettings = 32786,
    kCmdDisplayDefaults = 32787,
    kCmdPrintPreview = 32789,
    kCmdTimeSync = 32803,
    kCmdUpload = 32813,
    kCmdPrintStyle = 32816,
    kCmdDeviceList = 32817,
    kCmdHelp = 32818,
    kCmdAddPort = 32819,
    kCmdAddDevice = 32820,
    kCmdExpandAll = 32823,
    kCmdCollapseAll = 32824,
    kCmdImportConfig = 32826,
    kCmdExportConfig = 32827,
    kCmdViewAll = 32831,
    kCmdSaveSettings = 32832,
    kCmdSplice = 32833,
    kCmdSaveRangeAs = 32788,
    kCmdStatistics = 32806,
    kCmdSingleMode = 32840,
    kCmdMultiMode = 32841,
    kCmdFileSearch = 32842,
    kCmdMonitor = 32843,
    kCmdViewAllSettings = 32846,
};

// The views' messages (WM_USER+1000 .. 1007): a view's refresh of its pages
// and the find dialog's search.
using views::WM_BAR_REFRESH;
using views::WM_CIRCLE_REFRESH;
using views::WM_CURVE_REFRESH;
using views::WM_LIST_REFRESH;
using views::WM_VIEW_SEARCH;

// Messages posted to the main frame (WM_USER is 0x0400). They arrive on the
// user-interface thread as queued signals; a path travels as an owned copy.
inline constexpr int kWmUser = 0x0400;
inline constexpr int WM_OPEN_UPLOADED_FILE = kWmUser + 1008;  // a history file to open
inline constexpr int WM_CLOSE_PROGRESS = kWmUser + 1009;      // the progress dialog may go
inline constexpr int WM_DEVLIST_RELAYOUT = kWmUser + 1010;    // the device list changed
inline constexpr int WM_VIEWALL_REFRESH = kWmUser + 1011;     // new values for the overall display

// The main frame's timers.
inline constexpr int kBackupSaveTimer = 11;
inline constexpr int kBackupSaveIntervalMs = 60000;
inline constexpr int kAutoSaveTimer = 12;
inline constexpr int kAutoSaveIntervalMs = 1000;

}  // namespace frame
