/*
 * Looks up interface texts by kind, dialog and id, and fills "%s" places in patterns. A lookup
 * goes first to the language library's table, when one is set, and then to the built-in map, so a
 * library may translate just some of the entries. The pointer to the library's function is the
 * only state that changes; the built-in map stays fixed once made.
 */
#include "shell/frame/core/resource_text.h"

#include <atomic>
#include <map>
#include <tuple>

#include "shell/frame/core/command_ids.h"

namespace frame {
namespace {

// Null means that no library table is in use. The atomic lets a lookup on another thread see
// either the old pointer or the new one, never a mix.
std::atomic<GetResourceTableFn> languageTable{nullptr};

using Key = std::tuple<int, int, int>;  // kind, dialog, id

// The map is made on the first call, and the language makes that initialization thread-safe. Its
// keys put 0 in the dialog place for strings and menu items, and a dialog's caption has id 0.
const std::map<Key, const char*>& OwnTable() {
    constexpr int S = static_cast<int>(ResourceKind::String);
    constexpr int M = static_cast<int>(ResourceKind::MenuItem);
    constexpr int D = static_cast<int>(ResourceKind::DialogText);
    static const std::map<Key, const char*> table{
        {{S, 0, IDS_MAIN_TITLE}, "QVX"},
        {{S, 0, IDS_TB_OPEN}, "打开"},
        {{S, 0, IDS_TB_PRINT}, "打印"},
        {{S, 0, IDS_TB_EXPORT}, "导出"},
        {{S, 0, IDS_TB_CONNECT}, "连接"},
        {{S, 0, IDS_TB_SAVE}, "保存"},
        {{S, 0, IDS_TB_INFO}, "信息"},
        {{S, 0, IDS_TB_FIND}, "查找"},
        {{S, 0, IDS_TB_CURSOR}, "光标值"},
        {{S, 0, IDS_TB_ABOUT}, "关于"},
        {{S, 0, IDS_TB_SEARCH}, "搜索"},
        {{S, 0, IDS_TB_SPLICE}, "拼接"},
        {{S, 0, IDS_TB_MONITOR}, "监控"},
        {{S, 0, IDS_BLANK}, " "},
        {{S, 0, IDS_ABOUT}, "关于"},
        {{S, 0, IDS_NO_FILE_FORMAT}, "该软件不支持任何文件格式"},
        {{S, 0, IDS_REALTIME_FAILED}, "实时通讯失败！请检查设备！"},
        {{S, 0, IDS_PANE_DEVICE}, "设备名称:"},
        {{S, 0, IDS_PANE_CHANNELS}, "通道数目:"},
        {{S, 0, IDS_PANE_PERIOD}, "记录时段:"},
        {{S, 0, IDS_PANE_INTERVAL}, "记录间隔:"},
        {{S, 0, IDS_PANE_TOTAL}, "总时间:"},
        {{S, 0, IDS_DEVICE_LIST}, "仪表列表"},
        {{S, 0, IDS_STOP_SINGLE_SAVE}, "正在停止实时通讯！是否保存数据？"},
        {{S, 0, IDS_STOP_ALL_SAVE}, "正在停止所有通讯的设备， 是否保存数据？"},
        {{S, 0, IDS_VIEWALL_TITLE}, "实时数显"},
        {{S, 0, IDS_CHOOSE_SAVE_FOLDER}, "请选择默认保存目录！"},
        {{S, 0, IDS_NOTE}, "提示"},
        {{S, 0, IDS_RESTART_FOR_MODE}, "功能切换，请重启软件！"},
        {{S, 0, IDS_MENU_FILE}, "文件(&F)"},
        {{S, 0, IDS_MENU_REALTIME}, "实时(&R)"},
        {{S, 0, IDS_MENU_SETTINGS}, "设置(&S)"},
        {{S, 0, IDS_MENU_VIEW}, "查看(&V)"},
        {{S, 0, IDS_MENU_HELP}, "帮助(&H)"},
        {{S, 0, IDS_VIEW_NOT_AVAILABLE}, "文档模板 %s 还不能显示文件：%s"},
        {{S, 0, IDS_LANGUAGE_EXPORT_MISSING}, "语言库 %s 缺少导出函数，程序无法启动。"},
        {{S, 0, IDS_SAVE_FOLDER_MISSING}, "保存目录不存在：%s"},
        {{S, 0, IDS_HELP_NOT_OPENED}, "无法打开帮助文件：%s"},
        {{S, 0, IDS_ERROR}, "错误"},
        {{M, 0, kCmdOpen}, "打开(&O)...\tCtrl+O"},
        {{M, 0, kCmdRealTime}, "实时采集(&R)"},
        {{M, 0, kCmdStopRealTime}, "停止实时采集(&S)\tCtrl+S"},
        {{M, 0, kCmdUpload}, "历史数据上传(&U)"},
        {{M, 0, kCmdViewAll}, "总数显(&A)"},
        {{M, 0, kCmdTimeSync}, "时间同步(&S)"},
        {{M, 0, kCmdCommSettings}, "通讯设置(&C)"},
        {{M, 0, kCmdDisplayDefaults}, "默认显示设置(&D)"},
        {{M, 0, kCmdSaveSettings}, "保存设置(&S)"},
        {{M, 0, kCmdViewAllSettings}, "数显设置(&V)"},
        {{M, 0, kCmdPrintStyle}, "打印样式设置(&S)"},
        {{M, 0, kCmdDeviceList}, "设备列表(&D)"},
        {{M, 0, kCmdSingleMode}, "单机模式(&S)"},
        {{M, 0, kCmdMultiMode}, "多机模式(&M)"},
        {{M, 0, kCmdHelp}, "帮助(&H)"},
        {{M, 0, kCmdAbout}, "关于 软件(&A)..."},
        {{M, 0, kCmdAddPort}, "添加通讯端口(&A)"},
        {{M, 0, kCmdAddDevice}, "添加设备(&E)"},
        {{M, 0, kCmdExpandAll}, "全部展开(&S)"},
        {{M, 0, kCmdCollapseAll}, "全部折叠(&U)"},
        {{M, 0, kCmdImportConfig}, "导入配置(&I)"},
        {{M, 0, kCmdExportConfig}, "导出配置(&X)"},
        {{D, IDD_SAVESET, 0}, "保存设置"},
        {{D, IDD_SAVESET, IDC_SAVE_PATH_LABEL}, "保存目录"},
        {{D, IDD_SAVESET, IDC_BROWSE}, "..."},
        {{D, IDD_SAVESET, IDC_AUTO_SAVE}, "定时保存"},
        {{D, IDD_SAVESET, IDOK_BUTTON}, "确定"},
        {{D, IDD_SAVESET, IDCANCEL_BUTTON}, "取消"},
        {{D, IDD_ABOUTBOX, IDOK_BUTTON}, "确定"},
        {{D, IDD_PROGRESS, IDCANCEL_BUTTON}, "取消"},
    };
    return table;
}

}  // namespace

// Passing null goes back to the built-in texts alone. The function must stay callable while it is
// set, so its library has to remain loaded.
void UseLanguageResourceTable(GetResourceTableFn table) { languageTable.store(table); }

std::string ResourceText(ResourceKind kind, int id, int dialog) {
    const int k = static_cast<int>(kind);
    // A dialog passed with a string or menu item is ignored; without this the built-in lookup
    // would miss, as those keys hold 0.
    const int owner = kind == ResourceKind::DialogText ? dialog : 0;
    // The pointer is read once into a local, so a change between the test and the call cannot
    // matter.
    if (const GetResourceTableFn table = languageTable.load()) {
        // Starting at 0 means nothing is read if the library leaves the count unset.
        int count = 0;
        const TavericResourceEntry* entries = table(&count);
        for (int i = 0; entries != nullptr && i < count; ++i) {
            const TavericResourceEntry& e = entries[i];
            // The first match wins. An entry with a null text is passed over, so the search goes
            // on and may end at the built-in text, while an empty text counts as a match and is
            // returned.
            if (e.kind == k && e.id == id && (kind != ResourceKind::DialogText || e.dialog == owner) &&
                e.text != nullptr) {
                return e.text;
            }
        }
    }
    const auto& own = OwnTable();
    const auto found = own.find({k, owner, id});
    // An unknown key gives an empty string, so a caller cannot tell it from a text that is empty.
    return found == own.end() ? std::string() : std::string(found->second);
}

}  // namespace frame

namespace frame {

// Arguments are put in from left to right and are not scanned again, so a "%s" inside a file name
// stays as it is. Arguments beyond the last place are dropped.
std::string FormatText(const std::string& pattern, std::initializer_list<std::string> arguments) {
    std::string out;
    auto next = arguments.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Once the arguments run out, a further "%s" is copied literally: "A %s B %s" with only
        // "x" gives "A x B %s". A '%' at the very end is copied too, and "%%" stays two
        // characters.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != arguments.end()) {
            out += *next++;
            ++i;
        } else {
            // Copying byte by byte keeps UTF-8 intact, since the byte of '%' does not occur inside
            // a multi-byte character.
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace frame
