/*
 * Holds the built-in texts of the device tools as one compile-time table and turns string ids into
 * text. The table mixes strings, found by id alone, with dialog texts, found by a dialog id and a
 * control id together. DeviceToolTexts hands the table out, while both ToolText overloads ask
 * app_text::LoadString and never look into kEntries themselves. What they return is therefore the
 * loader's answer for the id.
 */
#include "devices/upload/device_tool_texts.h"

#include "text/common_texts.h"

namespace devices {
namespace {

using app_text::DialogEntry;
using app_text::StringEntry;

// A control id can recur under several dialogs, as IDC_PORT_LABEL does under IDD_UPLOAD and
// IDD_TIME_SYNC, so a dialog text is identified by the pair and not by the control alone. The
// order of the "%d" marks is part of each pattern's contract, because numbers are put in by
// position. The "%s" marks are not filled by ToolText with numbers, which copies them through
// unchanged.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(IDS_IDENTITY_FAILED, "获取仪表串号失败！"),
    StringEntry(IDS_INITIALISING, "正在初始化..."),
    StringEntry(IDS_UPLOAD_BUSY, "正在上传数据，若要退出，请先取消！"),
    StringEntry(IDS_CLOCK_FAILED, "时间同步失败！"),
    StringEntry(IDS_CLOCK_SET, "时间同步成功！"),
    StringEntry(IDS_NO_ANALYZER, "未找到该类型文件的解析器！"),
    StringEntry(IDS_NO_HISTORY, "该设备不支持历史数据上传"),
    StringEntry(IDS_BAD_RANGE, "时间区间有误！"),
    StringEntry(IDS_UPLOAD_DONE, "历史数据上传完成！"),
    StringEntry(IDS_ROW_STARTING, "初始化..."),
    StringEntry(IDS_ROW_FAILED, "上传失败"),
    StringEntry(IDS_ROW_DONE, "上传成功"),
    StringEntry(IDS_ROW_UPLOADING, "上传中..."),
    StringEntry(IDS_CLOCK_SUMMARY, "时间同步完成%d/%d (成功/全部)！"),
    StringEntry(IDS_COLUMN_NUMBER, "序号"),
    StringEntry(IDS_COLUMN_TIME, "时间"),
    StringEntry(IDS_COLUMN_STATE, "状态"),
    StringEntry(IDS_COLUMN_DATA, "数据"),
    StringEntry(IDS_LISTING_BUSY, "上传文件信息中..."),
    StringEntry(IDS_RETRY_FAILED, "部分历史数据上传失败，是否再次上传？"),
    StringEntry(IDS_UPLOAD_CANCELLED, "历史数据上传已取消！"),
    StringEntry(IDS_FILE_IN_USE, "文件已被打开，请先关闭！"),
    StringEntry(IDS_FOLDER_NOT_SHOWN, "无法打开文件夹 %s\n原因：%s"),
    StringEntry(IDS_EXPORT_DONE, "Excel导出完成！"),
    StringEntry(IDS_EXPORT_FAILED, "导出失败！"),
    StringEntry(IDS_ALL, "全部"),
    StringEntry(IDS_MONITOR_EXPORT, "导出通讯数据"),
    StringEntry(IDS_CLOCK_STOPPED, "时间同步已取消：完成%d/%d (成功/全部)，%d台未同步！"),
    StringEntry(IDS_CLOCK_NOT_SET, "以下仪表的时间未同步："),
    StringEntry(IDS_CLOCK_UNSET_ROW, "%s（%s）"),
    StringEntry(IDS_CLOCK_MORE_UNSET, "另有%d台未同步"),
    StringEntry(IDS_CLOCK_PORT_BUSY, "端口正在通讯"),
    StringEntry(IDS_CLOCK_ONE_STOP, "时间同步已取消，该仪表的时间未同步！"),
    StringEntry(IDS_CLOCK_NOT_TRIED, "已取消，未尝试"),
    StringEntry(IDS_CLOCK_CUT, "取消时正在同步，未确认"),
    StringEntry(IDS_CLOCK_INSTRUMENT, "仪表“%s”，设备地址 %s"),

    DialogEntry(IDD_UPLOAD, 0, "串口上传历史数据"),
    DialogEntry(IDD_UPLOAD, IDC_UPLOAD, "上传"),
    DialogEntry(IDD_UPLOAD, IDC_CANCEL_UPLOAD, "取消"),
    DialogEntry(IDD_UPLOAD, IDC_REFRESH, "刷新"),
    DialogEntry(IDD_UPLOAD, IDC_RANGE_LABEL, "时间范围:"),
    DialogEntry(IDD_UPLOAD, IDC_RANGE_GROUP, "时间段设置"),
    DialogEntry(IDD_UPLOAD, IDC_START_LABEL, "开始时间:"),
    DialogEntry(IDD_UPLOAD, IDC_END_LABEL, "结束时间:"),
    DialogEntry(IDD_UPLOAD, IDC_TO_START, "<<<"),
    DialogEntry(IDD_UPLOAD, IDC_TO_END, ">>>"),
    DialogEntry(IDD_UPLOAD, IDC_OPEN_AFTER, "上传完成后打开文件"),
    DialogEntry(IDD_UPLOAD, IDC_TICK_ALL, "全选"),
    DialogEntry(IDD_UPLOAD, IDC_INVERT, "反选"),
    DialogEntry(IDD_UPLOAD, IDC_OPEN_FOLDER, "打开文件夹"),
    DialogEntry(IDD_UPLOAD, IDC_PORT_LABEL, "端口:"),
    DialogEntry(IDD_UPLOAD, IDC_INSTRUMENT_LABEL, "仪表:"),
    DialogEntry(IDD_UPLOAD, IDC_STATUS_COLUMN, "状态"),
    DialogEntry(IDD_UPLOAD, IDC_FILE_COLUMN, "文件"),
    DialogEntry(IDD_UPLOAD, IDC_SPAN_COLUMN, "时间范围"),
    DialogEntry(IDD_UPLOAD, IDC_START_PREFIX, "开始时间:"),
    DialogEntry(IDD_UPLOAD, IDC_END_PREFIX, "结束时间:"),

    DialogEntry(IDD_TIME_SYNC, 0, "时间同步"),
    DialogEntry(IDD_TIME_SYNC, app_text::IDOK_BUTTON, "确定"),
    DialogEntry(IDD_TIME_SYNC, app_text::IDCANCEL_BUTTON, "取消"),
    DialogEntry(IDD_TIME_SYNC, IDC_PORT_LABEL, "端口:"),
    DialogEntry(IDD_TIME_SYNC, IDC_INSTRUMENT_LABEL, "仪表:"),

    DialogEntry(IDD_MONITOR, 0, "通讯监控"),
    DialogEntry(IDD_MONITOR, IDC_EXPORT, "导出"),
    DialogEntry(IDD_MONITOR, IDC_MONITOR_START, "开始"),
    DialogEntry(IDD_MONITOR, IDC_MONITOR_PAUSE, "暂停"),
    DialogEntry(IDD_MONITOR, IDC_MONITOR_STOP, "停止"),
};

}  // namespace

// The table is a static local, so the returned reference stays valid for the rest of the program.
const app_text::TextTable& DeviceToolTexts() {
    static constexpr app_text::TextTable table{"device tools", kEntries};
    return table;
}

std::string ToolText(int stringId) { return app_text::LoadString(stringId); }

// Scans the pattern once and replaces each "%d" with the next number: IDS_CLOCK_SUMMARY as listed
// above, with {3, 5}, gives "时间同步完成3/5 (成功/全部)！". Numbers left over are ignored.
std::string ToolText(int stringId, std::initializer_list<int> numbers) {
    const std::string pattern = app_text::LoadString(stringId);
    std::string out;
    const int* next = numbers.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The length test comes before the look at the following character, so a '%' at the very
        // end is copied as it is. Once the numbers run out, further "%d" marks also stay in the
        // text.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            // Steps over the 'd'; the loop's own increment has only passed the '%'.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace devices
