#pragma once
// The texts of the file-information dialog and its display and file pages.
// Controls are named by their numbers; labels that name no control of their
// own carry numbers from 3000 up, inside their dialog.
#include <cstddef>
#include <string>

#include "text/resource_texts.h"

namespace file_info {

enum FileInfoTextId : int {
    kTextTabDisplay = 2330,      // "显示"
    kTextTabFile = 2331,         // "文件"
    kTextByteCounter = 2338,     // "%d/30 字符"
    kTextDuplicateScale = 2361,  // "辅助标尺的通道重复选中！..."
    kTextTabCircle = 2363,       // "圆图"
};

inline constexpr int kDialogFileInfo = 318;
inline constexpr int kDialogFilePage = 393;
inline constexpr int kDialogDisplayPage = 395;

const app_text::TextTable& FileInfoTexts();

inline std::string FileInfoString(int id) { return app_text::LoadString(id); }
inline std::string FileInfoLabel(int dialog, int control) { return app_text::DialogText(dialog, control); }

// "%d/30 字符" filled with a byte count.
std::string ByteCounterText(size_t bytes);

}  // namespace file_info
