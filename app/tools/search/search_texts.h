#pragma once
// The texts of the file search, registered in the program's one lookup.
// Controls are named by their numbers; labels that name no control of their
// own carry numbers from 3000 up, inside the dialog.
#include "text/resource_texts.h"

namespace tools::search {

enum SearchTextId : int {
    kTextEnterText = 2343,      // "请输入搜索内容！"
    kTextFolderMissing = 2344,  // "文件路径不存在，请检查并重新输入！"
    kTextColumnTags = 2345,     // "文件标记", also the only search type
    kTextSearching = 3831,      // progress of a running search
};

inline constexpr int kDialogSearch = 401;
inline constexpr int kLabelType = 3000;
inline constexpr int kLabelText = 3001;
inline constexpr int kLabelFolder = 3002;

const app_text::TextTable& SearchTexts();

}  // namespace tools::search
