// Every exception code has a meaning to tell the user, in both builds.
#include "exception_meaning.h"

#include <gtest/gtest.h>

namespace {

// The undefined codes tested lie at both ends of the byte range (0 and 255), in a gap between
// defined ones (9) and just past the last defined one here (12). 0x102 has low byte 2 and so must
// read like code 2.
TEST(ExceptionMeaning, EveryCodeHasAMeaningInBothLanguages) {
    const struct {
        int code;
        const char* english;
        const char* chinese;
    } cases[] = {
        {1, "illegal function", "非法功能码"},
        {2, "illegal data address", "非法数据地址"},
        {6, "device busy", "从机设备忙"},
        {8, "memory parity error", "内存奇偶校验错误"},
        {11, "the device behind the gateway did not answer", "网关后的设备未应答"},
        {0x102, "illegal data address", "非法数据地址"},  // only the code byte counts
        {0, "a code the Modbus standard does not define", "Modbus 标准未定义的异常码"},
        {9, "a code the Modbus standard does not define", "Modbus 标准未定义的异常码"},
        {12, "a code the Modbus standard does not define", "Modbus 标准未定义的异常码"},
        {255, "a code the Modbus standard does not define", "Modbus 标准未定义的异常码"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cfg::ExceptionMeaning(c.code, cfg::PluginLanguage::kEnglish), c.english) << c.code;
        EXPECT_EQ(cfg::ExceptionMeaning(c.code, cfg::PluginLanguage::kChinese), c.chinese) << c.code;
    }
    // The table above names only some codes; this sweep runs through every byte value, so a code
    // left without a text in just one language is caught too.
    for (int code = 0; code < 256; ++code)
        for (const auto language : {cfg::PluginLanguage::kEnglish, cfg::PluginLanguage::kChinese})
            EXPECT_FALSE(cfg::ExceptionMeaning(code, language).empty()) << code;
}

}  // namespace
