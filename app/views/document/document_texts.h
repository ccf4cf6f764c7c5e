#pragma once
// The texts of the history document, its tabbed view and the live displays,
// registered in the program's one lookup with the other subsystems' tables.
#include <initializer_list>
#include <string>

#include "text/resource_texts.h"

namespace views {

enum DocumentTextId : int {
    kTextOpenFailed = 2100,       // "文件打开失败"
    kTextFilesOpenFailed = 2107,  // files opened together: how many were refused
    kTextMoreOpenFailed = 2108,   // how many more than the message names
    kTextTabCurve = 2103,         // "曲线显示"
    kTextTabList = 2104,          // "数据列表"
    kTextTabCircle = 2105,        // "圆图显示"
    kTextTabBar = 2106,           // "棒图显示"
    kTextNotFound = 2256,         // "未找到数据！"
    kTextSeconds = 2266,          // "%d 秒"
    kTextDuration = 2267,         // "%d小时%d分%d秒"
    kTextGroupNumber = 2313,      // "第%d组"
    kTextRefining = 2395,         // the message pane while a curve's picture is refined
    // The main frame's status-pane labels (its table holds them).
    kTextPaneDevice = 2261,
    kTextPaneChannels = 2262,
    kTextPanePeriod = 2263,
    kTextPaneInterval = 2264,
    kTextPaneTotal = 2265,
};

const app_text::TextTable& DocumentTexts();

// The pattern with each "%d" replaced by the next number, in order (a text
// from a language library never reaches printf).
std::string FormatNumbers(const std::string& pattern, std::initializer_list<long long> numbers);

}  // namespace views
