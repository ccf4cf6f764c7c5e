// The reasons a user meets in Chinese, the rest in the system's own words.
#include "system_reason/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace {

TEST(SystemReason, TheReasonsUsersMeetAreInSimplifiedChinese) {
    const struct {
        int error;
        const char* words;
    } kCases[] = {
        {ENOSPC, "设备上没有剩余空间"}, {EMFILE, "本程序打开的文件过多"}, {EACCES, "权限不足"},
        {ENOENT, "文件或文件夹不存在"}, {EROFS, "只读文件系统"},          {ECONNREFUSED, "连接被拒绝"},
        {ETIMEDOUT, "连接超时"},        {EHOSTUNREACH, "主机不可达"},     {ENETUNREACH, "网络不可达"},
        {EBUSY, "设备或资源忙"},        {ENODEV, "设备不存在"},           {EIO, "输入/输出错误"},
    };
    for (const auto& c : kCases) EXPECT_EQ(system_reason::SimplifiedReason(c.error), c.words) << c.error;
}

TEST(SystemReason, OtherReasonsKeepTheSystemsWords) {
    for (const int error : {EDOM, EISDIR, ENOTDIR, ENAMETOOLONG, 0, 9999}) {
        EXPECT_EQ(system_reason::ChineseReasonIndex(error), -1) << error;
        EXPECT_EQ(system_reason::SimplifiedReason(error), std::strerror(error)) << error;
    }
}

// A text table numbers the reasons by place: each error has one place.
TEST(SystemReason, EachErrorHasOnePlace) {
    std::set<int> errors;
    const auto reasons = system_reason::ChineseReasons();
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        EXPECT_TRUE(errors.insert(reasons[i].error).second) << reasons[i].error;
        EXPECT_EQ(system_reason::ChineseReasonIndex(reasons[i].error), static_cast<int>(i));
    }
}

}  // namespace
