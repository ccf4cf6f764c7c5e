#pragma once
// The texts of the device windows: the communication settings, the port and
// device dialogs and the device-list pane with its menus.
#include "text/resource_texts.h"

namespace devices {

// String ids. The 292x ids are texts of this build that the older resources
// did not have (range checks and database failures).
enum DeviceStringId : int {
    IDS_ADD = 2299,         // "添加", caption of a dialog that adds a row
    IDS_MODIFY = 2300,      // "修改"
    IDS_EMPTY_NAME = 2301,  // "%s不能为空！"
    IDS_NAME_TAKEN = 2302,  // "%s 重复"
    IDS_ASK_DELETE_PORT = 2320,
    IDS_ASK_DELETE_DEVICE = 2321,
    IDS_DEVICE_DISABLED = 2359,  // second line of a disabled instrument's row
    IDS_PORT_NOT_CREATED = 2920,
    IDS_ADDRESS_RANGE = 2921,
    IDS_PERIOD_RANGE = 2922,
    IDS_TCP_PORT_RANGE = 2923,
    IDS_REPLY_WAIT_RANGE = 2924,
    IDS_CHOOSE_BAUD = 2925,
    IDS_CHOOSE_INTERVAL = 2926,
    IDS_CHOOSE_PORT = 2927,
    IDS_DB_FAILED = 2928,
    IDS_SERIAL_NAME_INVALID = 2929,
    IDS_NOT_A_NUMBER = 2930,
    IDS_ADDRESS_TAKEN = 2936,  // a second instrument at an address of its port
    IDS_NAME_TOO_LONG = 2938,  // the label, the name's bytes as a folder name, the most a folder name takes
    // The items of the drop-down lists, in list order.
    IDS_BREAK_FIRST = 2981,   // 2981 .. 2987: break settings 0 .. 6
    IDS_PARITY_FIRST = 2988,  // 2988 .. 2990: none, odd, even
    IDS_STATUS_FIRST = 2991,  // 2991, 2992: in use, disabled
};

// Dialogs and their controls (OK and Cancel are app_text's).
inline constexpr int IDD_COMM_SETTINGS = 326;
inline constexpr int IDD_PORT = 370;
inline constexpr int IDD_DEVICE = 372;
inline constexpr int IDD_DEVICE_LIST = 365;
// The menu of the list's port and instrument rows, which words some of the
// main window's commands its own way.
inline constexpr int IDR_DEVICE_LIST_MENU = 345;

inline constexpr int IDC_NAME_LABEL = 1001;
inline constexpr int IDC_COLOUR = 1010;
inline constexpr int IDC_ETHERNET = 1039;
inline constexpr int IDC_SERIAL = 1040;
inline constexpr int IDC_IP = 1041;
inline constexpr int IDC_TCP_PORT = 1042;
inline constexpr int IDC_ADDRESS = 1043;
inline constexpr int IDC_COM = 1044;
inline constexpr int IDC_BAUD = 1045;
inline constexpr int IDC_PARITY = 1046;
inline constexpr int IDC_INTERVAL = 1047;
inline constexpr int IDC_BREAK = 1086;
inline constexpr int IDC_HOST = 1120;
inline constexpr int IDC_BY_IP = 1185;
inline constexpr int IDC_BY_HOST = 1186;
inline constexpr int IDC_DEVICE_NAME = 1187;
inline constexpr int IDC_PORT_LIST = 1188;
inline constexpr int IDC_PERIOD = 1189;
inline constexpr int IDC_STATUS = 1192;
inline constexpr int IDC_PORT_NAME = 1195;
inline constexpr int IDC_DELAY = 1196;
// Labels without a control id of their own in the old resources.
inline constexpr int IDC_LABEL_ADDRESS = 2043;
inline constexpr int IDC_LABEL_INTERVAL = 2047;
inline constexpr int IDC_LABEL_PERIOD = 2189;
inline constexpr int IDC_LABEL_BREAK = 2086;
inline constexpr int IDC_LABEL_DELAY = 2196;
inline constexpr int IDC_LABEL_COM = 2044;
inline constexpr int IDC_LABEL_BAUD = 2045;
inline constexpr int IDC_LABEL_PARITY = 2046;
inline constexpr int IDC_LABEL_TCP_PORT = 2042;
inline constexpr int IDC_LABEL_PORT_LIST = 2188;
inline constexpr int IDC_LABEL_STATUS = 2192;
inline constexpr int IDC_LABEL_COLOUR = 2010;
inline constexpr int IDC_LABEL_MS = 2000;

const app_text::TextTable& DeviceTexts();

}  // namespace devices
