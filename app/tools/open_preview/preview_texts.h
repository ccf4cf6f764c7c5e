#pragma once
// The texts of the open dialog's preview panel, registered in the program's
// one lookup. Its labels name no control of their own and carry numbers from
// 3000 up, inside the panel.
#include "text/resource_texts.h"

namespace tools::open_preview {

enum PreviewTextId : int {
    kTextHourly = 2289,        // "时报"
    kTextShift8 = 2290,        // "8时班报"
    kTextShift12 = 2291,       // "12时班报"
    kTextDailyMonthly = 2292,  // "日报+月报"
    kTextNoInfo = 2296,        // "获取信息失败！"
};

inline constexpr int kPanelPreview = 358;
inline constexpr int kLabelGroup = 3000;
// The label beside field k is kLabelGroup + 1 + (k - kFirstField).

const app_text::TextTable& OpenPreviewTexts();

}  // namespace tools::open_preview
