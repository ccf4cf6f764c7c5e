#pragma once
// The texts of the history views' dialogs: display defaults, data filter,
// channel hiding, time range, find, time labels and the circle page. Controls
// are named by their numbers; labels that name no control of their own carry
// numbers from 3000 up, inside their dialog.
#include <string>

#include "text/resource_texts.h"

namespace views::dialogs {

enum DialogTextId : int {
    kTextSelect = 2285,           // "选择"
    kTextAllChannels = 2254,      // "所有通道"
    kTextStartAfterEnd = 2230,    // "请确认 [开始时间] < [结束时间] ！"
    kTextStartOutOfRange = 2231,  // "[开始时间] 超出范围！"
    kTextEndOutOfRange = 2232,    // "[结束时间] 超出范围！"
    kTextFilterStep = 2332,       // "请j将间隔设置为 >0 的整数！"
    kTextLabelName = 2206,        // "标签名称"
    kTextHint = 2963,             // "提示"
    kTextLabelDeleteFailed = 2965,
    kTextLabelRenameFailed = 2966,
    kTextValueOutOfRange = 2967,  // "请输入 %1 到 %2 之间的整数。"
    kTextAddLabelFailed = 2968,   // "Failed!"
};

inline constexpr int kDialogAddLabel = 324;
inline constexpr int kDialogLabelManager = 325;
inline constexpr int kDialogViewDefaults = 337;
inline constexpr int kDialogFind = 350;
inline constexpr int kDialogTimeRange = 354;
inline constexpr int kDialogHideChannels = 356;
inline constexpr int kDialogDataFilter = 399;
inline constexpr int kDialogCircle = 430;
inline constexpr int kDialogViewAllParam = 433;

// Labels without a control of their own.
inline constexpr int kLabelFirst = 3000;

const app_text::TextTable& ViewDialogTexts();

inline std::string DialogString(int id) { return app_text::LoadString(id); }
inline std::string DialogLabel(int dialog, int control) { return app_text::DialogText(dialog, control); }

}  // namespace views::dialogs
