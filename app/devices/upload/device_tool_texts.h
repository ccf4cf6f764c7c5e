#pragma once
// The texts of the device tools (history upload, clock synchronisation and the
// communication monitor), by the ids the language libraries translate them
// under. The program registers the table at start-up (program_texts.h).
#include <initializer_list>
#include <string>

#include "text/resource_texts.h"

namespace devices {

enum DeviceToolStringId : int {
    IDS_IDENTITY_FAILED = 2209,    // "获取仪表串号失败！"
    IDS_INITIALISING = 2252,       // "正在初始化..."
    IDS_UPLOAD_BUSY = 2253,        // "正在上传数据，若要退出，请先取消！"
    IDS_CLOCK_FAILED = 2258,       // "时间同步失败！"
    IDS_CLOCK_SET = 2259,          // "时间同步成功！"
    IDS_NO_ANALYZER = 2276,        // "未找到该类型文件的解析器！"
    IDS_NO_HISTORY = 2277,         // "该设备不支持历史数据上传"
    IDS_BAD_RANGE = 2279,          // "时间区间有误！"
    IDS_UPLOAD_DONE = 2280,        // "历史数据上传完成！"
    IDS_ROW_STARTING = 2281,       // "初始化..."
    IDS_ROW_FAILED = 2282,         // "上传失败"
    IDS_ROW_DONE = 2283,           // "上传成功"
    IDS_ROW_UPLOADING = 2284,      // "上传中..."
    IDS_CLOCK_SUMMARY = 2310,      // "时间同步完成%d/%d (成功/全部)！"
    IDS_COLUMN_NUMBER = 2346,      // "序号"
    IDS_COLUMN_TIME = 2347,        // "时间"
    IDS_COLUMN_STATE = 2348,       // "状态"
    IDS_COLUMN_DATA = 2349,        // "数据"
    IDS_LISTING_BUSY = 2351,       // "上传文件信息中..."
    IDS_RETRY_FAILED = 2352,       // "部分历史数据上传失败，是否再次上传？"
    IDS_UPLOAD_CANCELLED = 23601,  // "历史数据上传已取消！"
    IDS_FILE_IN_USE = 23602,       // "文件已被打开，请先关闭！"
    IDS_FOLDER_NOT_SHOWN = 23608,  // the upload folder could not be shown: its path and why
    IDS_EXPORT_DONE = 23603,       // "Excel导出完成！"
    IDS_EXPORT_FAILED = 23604,     // "导出失败！"
    IDS_ALL = 23605,               // "全部"
    IDS_MONITOR_EXPORT = 23606,    // the title of the monitor's export dialog
    IDS_CLOCK_STOPPED = 23609,     // a clock setting the user stopped: what was done and what was not
    IDS_CLOCK_NOT_SET = 23610,     // the heading of the instruments whose clocks were not set
    IDS_CLOCK_UNSET_ROW = 23611,   // instruments not set and their reason
    IDS_CLOCK_MORE_UNSET = 23612,  // how many more were not set
    IDS_CLOCK_PORT_BUSY = 23613,   // why a port's instruments were not asked: it is in use
    IDS_CLOCK_ONE_STOP = 23614,    // the user stopped the setting of one instrument's clock
    IDS_CLOCK_NOT_TRIED = 23615,   // why an instrument was not set: the stop came before it
    IDS_CLOCK_INSTRUMENT = 23616,  // the instrument whose clock was not set and its address
    IDS_CLOCK_CUT = 23617,         // why an instrument was not set: the stop came while it was asked
};

// Dialogs and their controls.
inline constexpr int IDD_UPLOAD = 346;
inline constexpr int IDD_TIME_SYNC = 380;
inline constexpr int IDD_MONITOR = 415;

inline constexpr int IDC_START_DATE = 1033;
inline constexpr int IDC_START_TIME = 1034;
inline constexpr int IDC_PROGRESS = 1050;
inline constexpr int IDC_END_DATE = 1072;
inline constexpr int IDC_END_TIME = 1073;
inline constexpr int IDC_UPLOAD = 1097;
inline constexpr int IDC_CANCEL_UPLOAD = 1098;
inline constexpr int IDC_REFRESH = 1099;
inline constexpr int IDC_RANGE_TEXT = 1100;
inline constexpr int IDC_EXPORT = 1102;
inline constexpr int IDC_OPEN_AFTER = 1103;
inline constexpr int IDC_FILE_LIST = 1104;
inline constexpr int IDC_TICK_ALL = 1105;
inline constexpr int IDC_INVERT = 1106;
inline constexpr int IDC_TO_START = 1107;
inline constexpr int IDC_TO_END = 1108;
inline constexpr int IDC_OPEN_FOLDER = 1109;
inline constexpr int IDC_FRAME_LIST = 1118;
inline constexpr int IDC_MONITOR_START = 1119;
inline constexpr int IDC_MONITOR_PAUSE = 1120;
inline constexpr int IDC_MONITOR_STOP = 1121;
inline constexpr int IDC_PORT = 1190;
inline constexpr int IDC_INSTRUMENT = 1191;
// Labels without a number of their own in the resource.
inline constexpr int IDC_RANGE_LABEL = 1201;
inline constexpr int IDC_RANGE_GROUP = 1202;
inline constexpr int IDC_START_LABEL = 1203;
inline constexpr int IDC_END_LABEL = 1204;
inline constexpr int IDC_PORT_LABEL = 1205;
inline constexpr int IDC_INSTRUMENT_LABEL = 1206;
inline constexpr int IDC_STATUS_COLUMN = 1207;
inline constexpr int IDC_FILE_COLUMN = 1208;
inline constexpr int IDC_SPAN_COLUMN = 1209;
inline constexpr int IDC_START_PREFIX = 1210;
inline constexpr int IDC_END_PREFIX = 1211;

const app_text::TextTable& DeviceToolTexts();

// A string of this table in the user's language.
std::string ToolText(int stringId);
// The text with its "%d" patterns filled in order.
std::string ToolText(int stringId, std::initializer_list<int> numbers);

}  // namespace devices
