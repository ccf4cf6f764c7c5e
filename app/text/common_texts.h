#pragma once
// Texts every subsystem of the main program uses: message captions and the
// ids of the OK and Cancel buttons that every dialog has.
#include "text/resource_texts.h"

namespace app_text {

enum CommonStringId : int {
    IDS_NOTE = 2318,   // "提示", the caption of information boxes
    IDS_ERROR = 2914,  // "错误", the caption of error boxes
};

inline constexpr int IDOK_BUTTON = 1;
inline constexpr int IDCANCEL_BUTTON = 2;

const TextTable& CommonTexts();

}  // namespace app_text
