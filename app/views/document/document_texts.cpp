/*
 * Holds the fixed texts of the history views and fills numbers into their patterns without printf.
 */
#include "views/document/document_texts.h"

namespace views {
namespace {

using app_text::StringEntry;

// Placeholders are filled by position, so a changed text must keep its "%d" marks in the order the
// callers pass the numbers.
constexpr TavericResourceEntry kEntries[] = {
    StringEntry(kTextOpenFailed, "文件打开失败"),
    StringEntry(kTextTabCurve, "曲线显示"),
    StringEntry(kTextTabList, "数据列表"),
    StringEntry(kTextTabCircle, "圆图显示"),
    StringEntry(kTextTabBar, "棒图显示"),
    StringEntry(kTextNotFound, "未找到数据！"),
    StringEntry(kTextSeconds, "%d 秒"),
    StringEntry(kTextDuration, "%d小时%d分%d秒"),
    StringEntry(kTextGroupNumber, "第%d组"),
    StringEntry(kTextRefining, "曲线细化中"),
    StringEntry(kTextFilesOpenFailed, "%d 个文件打开失败："),
    StringEntry(kTextMoreOpenFailed, "另有 %d 个文件打开失败，每个文件及原因见详细信息。"),
};

}  // namespace

const app_text::TextTable& DocumentTexts() {
    static const app_text::TextTable table{"history documents and live displays", kEntries};
    return table;
}

// Surplus numbers are dropped and surplus marks stay as text. The duration pattern with 1, 2 and 5
// gives "1小时2分5秒".
std::string FormatNumbers(const std::string& pattern, std::initializer_list<long long> numbers) {
    std::string result;
    auto next = numbers.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "%d") == 0 && next != numbers.end()) {
            result += std::to_string(*next++);
            // Steps over the "d"; the loop itself steps over the "%".
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

}  // namespace views
