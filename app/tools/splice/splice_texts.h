#pragma once
// The texts of file splicing: the dialog's controls, the list's columns and
// marks, the gap limits and the messages.
#include <string>

#include "text/resource_texts.h"

namespace splice {

enum SpliceTextId : int {
    kTextBase = 2341,           // "基本"
    kTextSpliced = 2342,        // "已拼接"
    kTextNoInterval = 3410,     // the open file has no record interval
    kTextOffGrid = 3411,        // a file lies off the open file's record grid
    kTextRefusedTarget = 3412,  // the target is the open file or a candidate
    kTextCancelled = 3413,
    kTextReadFailed = 3414,
    kTextWriteFailed = 3415,
    kTextWorking = 3416,  // the progress window's text
    kTextNoConfiguration = 3417,
};

inline constexpr int kDialogSplice = 363;
inline constexpr int kControlSplicePrevious = 1203;
inline constexpr int kControlSpliceNext = 1019;
inline constexpr int kControlSpliceAll = 1205;
inline constexpr int kControlSave = 1052;
inline constexpr int kControlFilter = 1204;
inline constexpr int kControlGapLimit = 1116;
inline constexpr int kControlList = 1173;
// The gap-limit box's items carry 3000 + their index; its label 3020.
inline constexpr int kGapItemFirst = 3000;
inline constexpr int kLabelGapLimit = 3020;

const app_text::TextTable& SpliceTexts();

inline std::string SpliceString(int id) { return app_text::LoadString(id); }
inline std::string SpliceLabel(int control) { return app_text::DialogText(kDialogSplice, control); }

}  // namespace splice
