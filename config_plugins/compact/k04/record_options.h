#pragma once
// The record page's options: the same texts in both language builds.
#include <string_view>

namespace k04::text {

inline constexpr std::string_view kDataTypeNames[] = {"实时值", "平均值", "最小值", "最大值"};
inline constexpr std::string_view kBackupNames[] = {
    "无",    "1 点",  "2 点",  "3 点",  "4 点",  "5 点",  "6 点",  "7 点",  "8 点",  "9 点",  "10 点", "11 点", "12 点",
    "13 点", "14 点", "15 点", "16 点", "17 点", "18 点", "19 点", "20 点", "21 点", "22 点", "23 点", "24 点"};
inline constexpr std::string_view kNoYesNames[] = {"否", "是"};
inline constexpr std::string_view kTriggerNames[] = {"上电", "手动", "报警", "定时", "继电器"};

}  // namespace k04::text
