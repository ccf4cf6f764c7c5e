/*
 * Holds the main window's wording as one constant table and hands it out through ShellTexts.
 * String entries are keyed by StringId, menu entries by command id, and dialog entries by a dialog
 * id together with a control id, so a button text such as the one for OK stands once for each
 * dialog that has it. The menu code in main_frame.cpp takes what follows a tab as the shortcut,
 * and FormatText there puts a path in place of %s, so these marks are data and must survive a
 * change of wording.
 */
#include "shell/frame/core/shell_texts.h"

#include "shell/frame/core/command_ids.h"
#include "text/common_texts.h"

namespace frame {
namespace {

using app_text::DialogEntry;
using app_text::IDCANCEL_BUTTON;
using app_text::IDOK_BUTTON;
using app_text::MenuEntry;
using app_text::StringEntry;

// An ampersand marks the letter that picks the entry from the keyboard, so "文件(&F)" answers to
// Alt+F. In a menu text the tab parts label and shortcut: "打开(&O)...\tCtrl+O" becomes the label
// "打开(&O)..." and the shortcut Ctrl+O. The text for kCmdRecentFile1 is what the File menu shows
// while there are no recent files.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(IDS_MAIN_TITLE, "QVX"),
    StringEntry(IDS_TB_OPEN, "打开"),
    StringEntry(IDS_TB_PRINT, "打印"),
    StringEntry(IDS_TB_EXPORT, "导出"),
    StringEntry(IDS_TB_CONNECT, "连接"),
    StringEntry(IDS_TB_SAVE, "保存"),
    StringEntry(IDS_TB_INFO, "信息"),
    StringEntry(IDS_TB_FIND, "查找"),
    StringEntry(IDS_TB_CURSOR, "光标值"),
    StringEntry(IDS_TB_ABOUT, "关于"),
    StringEntry(IDS_TB_SEARCH, "搜索"),
    StringEntry(IDS_TB_SPLICE, "拼接"),
    StringEntry(IDS_TB_MONITOR, "监控"),
    StringEntry(IDS_BLANK, " "),
    StringEntry(IDS_ABOUT, "关于"),
    StringEntry(IDS_NO_FILE_FORMAT, "该软件不支持任何文件格式"),
    StringEntry(IDS_PANE_DEVICE, "设备名称:"),
    StringEntry(IDS_PANE_CHANNELS, "通道数目:"),
    StringEntry(IDS_PANE_PERIOD, "记录时段:"),
    StringEntry(IDS_PANE_INTERVAL, "记录间隔:"),
    StringEntry(IDS_PANE_TOTAL, "总时间:"),
    StringEntry(IDS_DEVICE_LIST, "仪表列表"),
    StringEntry(IDS_VIEWALL_TITLE, "实时数显"),
    StringEntry(IDS_CHOOSE_SAVE_FOLDER, "请选择默认保存目录！"),
    StringEntry(IDS_RESTART_FOR_MODE, "功能切换，请重启软件！"),
    StringEntry(IDS_MENU_FILE, "文件(&F)"),
    StringEntry(IDS_MENU_REALTIME, "实时(&R)"),
    StringEntry(IDS_MENU_SETTINGS, "设置(&S)"),
    StringEntry(IDS_MENU_VIEW, "查看(&V)"),
    StringEntry(IDS_MENU_HELP, "帮助(&H)"),
    StringEntry(IDS_LANGUAGE_EXPORT_MISSING, "语言库 %s 缺少导出函数，程序无法启动。"),
    StringEntry(IDS_SAVE_FOLDER_MISSING, "保存目录不存在：%s"),
    StringEntry(IDS_HELP_NOT_OPENED, "无法打开帮助文件：%s"),
    StringEntry(IDS_NO_ANALYZER_READS, "没有分析器能读取该类型的文件：%s"),
    StringEntry(
        IDS_NONE_CONFIGURED,
        "没有设备开始采集：设备组态尚未读取。\n请在设备列表中右击通讯端口或设备，选择“更新设备组态”读取设备组态。"),
    MenuEntry(kCmdOpen, "打开(&O)...\tCtrl+O"),
    MenuEntry(kCmdRecentFile1, "最近的文件"),
    MenuEntry(kCmdExit, "退出(&X)"),
    MenuEntry(kCmdRealTime, "实时采集(&R)"),
    MenuEntry(kCmdStopRealTime, "停止实时采集(&S)\tCtrl+S"),
    MenuEntry(kCmdUpload, "历史数据上传(&U)"),
    MenuEntry(kCmdViewAll, "总数显(&A)"),
    MenuEntry(kCmdTimeSync, "时间同步(&S)"),
    MenuEntry(kCmdCommSettings, "通讯设置(&C)"),
    MenuEntry(kCmdDisplayDefaults, "默认显示设置(&D)"),
    MenuEntry(kCmdSaveSettings, "保存设置(&S)"),
    MenuEntry(kCmdViewAllSettings, "数显设置(&V)"),
    MenuEntry(kCmdPrintStyle, "打印样式设置(&S)"),
    MenuEntry(kCmdDeviceList, "设备列表(&D)"),
    MenuEntry(kCmdSingleMode, "单机模式(&S)"),
    MenuEntry(kCmdMultiMode, "多机模式(&M)"),
    MenuEntry(kCmdHelp, "帮助(&H)"),
    MenuEntry(kCmdAbout, "关于 软件(&A)..."),
    MenuEntry(kCmdAddPort, "添加通讯端口(&A)"),
    MenuEntry(kCmdAddDevice, "添加设备(&E)"),
    MenuEntry(kCmdExpandAll, "全部展开(&S)"),
    MenuEntry(kCmdCollapseAll, "全部折叠(&U)"),
    MenuEntry(kCmdImportConfig, "导入配置(&I)"),
    MenuEntry(kCmdExportConfig, "导出配置(&X)"),
    DialogEntry(IDD_SAVESET, 0, "保存设置"),
    DialogEntry(IDD_SAVESET, IDC_SAVE_PATH_LABEL, "保存目录"),
    DialogEntry(IDD_SAVESET, IDC_BROWSE, "..."),
    DialogEntry(IDD_SAVESET, IDC_AUTO_SAVE, "定时保存"),
    DialogEntry(IDD_SAVESET, app_text::IDOK_BUTTON, "确定"),
    DialogEntry(IDD_SAVESET, app_text::IDCANCEL_BUTTON, "取消"),
    DialogEntry(IDD_ABOUTBOX, app_text::IDOK_BUTTON, "确定"),
    DialogEntry(IDD_PROGRESS, app_text::IDCANCEL_BUTTON, "取消"),
};

}  // namespace

const app_text::TextTable& ShellTexts() {
    // A constant with static storage: the returned reference stays valid for the whole run, and a
    // call made while another file's globals are being initialised already finds the table
    // complete.
    static constexpr app_text::TextTable table{"shell", kEntries};
    return table;
}

}  // namespace frame
