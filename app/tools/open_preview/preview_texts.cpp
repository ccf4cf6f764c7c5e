/*
 * Lists the preview panel's strings and labels at compile time and wraps them in one named table
 * for the text lookup. The label numbers are computed from the field numbers, and the panel's
 * constructor uses the same formula to find them, so the two have to change together.
 */
#include "tools/open_preview/preview_texts.h"

#include "tools/open_preview/file_preview.h"

namespace tools::open_preview {
namespace {

using app_text::DialogEntry;
using app_text::StringEntry;

// The device label gets 3000 + 1 + (1133 - 1131) = 3003.
constexpr int Beside(int field) { return kLabelGroup + 1 + (field - kFirstField); }

constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextHourly, "时报"),
    StringEntry(kTextShift8, "8时班报"),
    StringEntry(kTextShift12, "12时班报"),
    StringEntry(kTextDailyMonthly, "日报+月报"),
    StringEntry(kTextNoInfo, "获取信息失败！"),

    DialogEntry(kPanelPreview, kLabelGroup, "文件信息"),
    DialogEntry(kPanelPreview, Beside(kFieldModel), "仪表型号:"),
    DialogEntry(kPanelPreview, Beside(kFieldDevice), "设备名称:"),
    DialogEntry(kPanelPreview, Beside(kFieldAddress), "仪表地址:"),
    DialogEntry(kPanelPreview, Beside(kFieldChannels), "通道数目:"),
    DialogEntry(kPanelPreview, Beside(kFieldStart), "开始时间:"),
    DialogEntry(kPanelPreview, Beside(kFieldEnd), "结束时间:"),
    DialogEntry(kPanelPreview, Beside(kFieldInterval), "记录间隔:"),
};

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference may be
// kept.
const app_text::TextTable& OpenPreviewTexts() {
    static const app_text::TextTable table{"open dialog preview", kEntries};
    return table;
}

}  // namespace tools::open_preview
