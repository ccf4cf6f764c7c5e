/*
 * Supplies the wording of the communication settings, port and device dialogs, the device list's
 * menus, and the messages these windows show. The entries form one constant array, each tying a
 * string id, a command id or a dialog and control pair to its text, and DeviceTexts() hands them
 * out as a single named table. A macro writes the link labels once for the communication settings
 * and port dialogs and is undefined again after the array. The device dialog has no link fields,
 * so it lists its own labels and buttons.
 */
#include "devices/core/device_texts.h"

#include "devices/core/menu_rules.h"
#include "text/common_texts.h"

namespace devices {
namespace {

using app_text::DialogEntry;
using app_text::StringEntry;

// The labels the three dialogs share, with their blanks as the resources had them.
#define LINK_LABELS(dialog)                                                                                    \
    DialogEntry(dialog, IDC_LABEL_DELAY, "通讯延时:"), DialogEntry(dialog, IDC_LABEL_MS, "ms"),                \
        DialogEntry(dialog, IDC_SERIAL, "串口"), DialogEntry(dialog, IDC_ETHERNET, "以太网"),                  \
        DialogEntry(dialog, IDC_LABEL_COM, "串  口  号:"), DialogEntry(dialog, IDC_LABEL_BAUD, "波  特  率:"), \
        DialogEntry(dialog, IDC_LABEL_PARITY, "检验方式:"), DialogEntry(dialog, IDC_BY_IP, "IP地址"),          \
        DialogEntry(dialog, IDC_BY_HOST, "域名"), DialogEntry(dialog, IDC_LABEL_TCP_PORT, "传输端口:"),        \
        DialogEntry(dialog, app_text::IDOK_BUTTON, "确定"), DialogEntry(dialog, app_text::IDCANCEL_BUTTON, "取消")

// The ids with an offset are rows of drop-down lists, so the offset is the stored setting and the
// order must not change: break setting 4 is 2981 + 4 = 2985, parity 2 is 2988 + 2 = 2990. The
// break rows end at 2987, right before the first parity, so an eighth break setting would collide
// with it. The limits written out in the range messages (1 to 247, 100 to 3600000, 1 to 65535, 0
// to 30000) repeat the ranges in setting_checks.h and have to be changed together with them.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(IDS_ADD, "添加"),
    StringEntry(IDS_MODIFY, "修改"),
    StringEntry(IDS_EMPTY_NAME, "%s不能为空！"),
    StringEntry(IDS_NAME_TAKEN, "%s 重复"),
    StringEntry(IDS_ASK_DELETE_PORT, "是否确定删除该通讯端口？"),
    StringEntry(IDS_ASK_DELETE_DEVICE, "是否确定删除该设备？"),
    StringEntry(IDS_DEVICE_DISABLED, "设备停用"),
    StringEntry(IDS_PORT_NOT_CREATED, "This module is not be created!"),
    StringEntry(IDS_ADDRESS_RANGE, "设备地址应在 1 到 247 之间！"),
    StringEntry(IDS_PERIOD_RANGE, "采集频率应在 100 到 3600000 ms 之间！"),
    StringEntry(IDS_TCP_PORT_RANGE, "传输端口应在 1 到 65535 之间！"),
    StringEntry(IDS_REPLY_WAIT_RANGE, "通讯延时应在 0 到 30000 ms 之间！"),
    StringEntry(IDS_CHOOSE_BAUD, "请选择波特率！"),
    StringEntry(IDS_CHOOSE_INTERVAL, "请选择记录间隔！"),
    StringEntry(IDS_CHOOSE_PORT, "请选择模块！没有空闲的通讯端口时请先添加通讯端口。"),
    StringEntry(IDS_DB_FAILED, "设备数据库%s操作失败，未作任何改动：%s"),
    StringEntry(IDS_SERIAL_NAME_INVALID, "串口号无效：%s"),
    StringEntry(IDS_NOT_A_NUMBER, "%s 请输入整数！"),
    StringEntry(IDS_ADDRESS_TAKEN, "本模块的仪表“%s”已使用设备地址 %s，同一模块上的两台仪表不能使用同一地址！"),
    StringEntry(IDS_NAME_TOO_LONG, "%s 作为文件夹名有%s字节，超过了文件系统允许的%s字节，请缩短。"),
    StringEntry(IDS_BREAK_FIRST + 0, "通讯中断"),
    StringEntry(IDS_BREAK_FIRST + 1, "保持当前值"),
    StringEntry(IDS_BREAK_FIRST + 2, "填充最大值"),
    StringEntry(IDS_BREAK_FIRST + 3, "填充最小值"),
    StringEntry(IDS_BREAK_FIRST + 4, "填充\"none\"(不支持K系列仪表)"),
    StringEntry(IDS_BREAK_FIRST + 5, "填充\"-.--\"(不支持K系列仪表)"),
    StringEntry(IDS_BREAK_FIRST + 6, "填充\"##.#\"(不支持K系列仪表)"),
    StringEntry(IDS_PARITY_FIRST + 0, "无校验"),
    StringEntry(IDS_PARITY_FIRST + 1, "奇校验"),
    StringEntry(IDS_PARITY_FIRST + 2, "偶校验"),
    StringEntry(IDS_STATUS_FIRST + 0, "使用"),
    StringEntry(IDS_STATUS_FIRST + 1, "停用"),
    app_text::MenuEntry(kCmdModifyPort, "修改通讯端口(&M)"),
    app_text::MenuEntry(kCmdDeletePort, "删除通讯端口(&D)"),
    app_text::MenuEntry(kCmdModifyDevice, "修改设备(&M)"),
    app_text::MenuEntry(kCmdDeleteDevice, "删除设备(&D)"),
    app_text::MenuEntry(kCmdUpdateConfig, "更新设备组态(&G)"),
    app_text::MenuEntry(kCmdDeviceInfo, "设备信息(&I)"),
    app_text::MenuEntry(app_text::kCmdRealTime, "开始实时采集(&R)", IDR_DEVICE_LIST_MENU),

    DialogEntry(IDD_COMM_SETTINGS, 0, "通讯设置"),
    DialogEntry(IDD_COMM_SETTINGS, IDC_LABEL_ADDRESS, "设备地址:"),
    DialogEntry(IDD_COMM_SETTINGS, IDC_LABEL_INTERVAL, "记录间隔:"),
    DialogEntry(IDD_COMM_SETTINGS, IDC_LABEL_PERIOD, "采集频率:"),
    DialogEntry(IDD_COMM_SETTINGS, IDC_LABEL_BREAK, "断线设置:"),
    LINK_LABELS(IDD_COMM_SETTINGS),

    DialogEntry(IDD_PORT, IDC_NAME_LABEL, "名        称:"),
    LINK_LABELS(IDD_PORT),

    DialogEntry(IDD_DEVICE, IDC_NAME_LABEL, "设备名称:"),
    DialogEntry(IDD_DEVICE, IDC_LABEL_ADDRESS, "设备地址:"),
    DialogEntry(IDD_DEVICE, IDC_LABEL_PORT_LIST, "模        块:"),
    DialogEntry(IDD_DEVICE, IDC_LABEL_INTERVAL, "记录间隔:"),
    DialogEntry(IDD_DEVICE, IDC_LABEL_BREAK, "断线设置:"),
    DialogEntry(IDD_DEVICE, IDC_LABEL_STATUS, "状        态:"),
    DialogEntry(IDD_DEVICE, IDC_LABEL_PERIOD, "采集频率:"),
    DialogEntry(IDD_DEVICE, IDC_LABEL_MS, "ms"),
    DialogEntry(IDD_DEVICE, IDC_LABEL_COLOUR, "数显底色:"),
    DialogEntry(IDD_DEVICE, app_text::IDOK_BUTTON, "确定"),
    DialogEntry(IDD_DEVICE, app_text::IDCANCEL_BUTTON, "取消"),
};

#undef LINK_LABELS

}  // namespace

const app_text::TextTable& DeviceTexts() {
    // Being constexpr, the table is built at compile time, so it is ready even for code that runs
    // during static initialisation, and the returned reference stays valid for the whole run.
    static constexpr app_text::TextTable table{"device windows", kEntries};
    return table;
}

}  // namespace devices
