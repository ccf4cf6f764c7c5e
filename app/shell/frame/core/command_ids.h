#pragma once
// The program-wide command ids as the shell names them, and the messages
// through which worker threads reach the main frame.

#include "text/command_ids.h"
#include "views/model/view_messages.h"

namespace frame {

inline constexpr int kRecentFileCount = 4;

using enum app_text::CommandId;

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
