#include "exception_meaning.h"

namespace cfg {
namespace {

struct Meaning {
    int code;
    const char* english;
    const char* chinese;
};

// The standard's codes: 1 to 8 as the instruments use them, and the two a
// gateway between the PC and a serial line answers with.
constexpr Meaning kMeanings[] = {
    {1, "illegal function", "非法功能码"},
    {2, "illegal data address", "非法数据地址"},
    {3, "illegal data value", "非法数据值"},
    {4, "device failure", "从机设备故障"},
    {5, "acknowledged, still working", "已确认，正在处理"},
    {6, "device busy", "从机设备忙"},
    {7, "negative acknowledge", "否定应答"},
    {8, "memory parity error", "内存奇偶校验错误"},
    {10, "gateway path unavailable", "网关路径不可用"},
    {11, "the device behind the gateway did not answer", "网关后的设备未应答"},
};

constexpr Meaning kUndefined = {0, "a code the Modbus standard does not define", "Modbus 标准未定义的异常码"};

}  // namespace

std::string ExceptionMeaning(int code, PluginLanguage language) {
    const Meaning* found = &kUndefined;
    for (const Meaning& meaning : kMeanings)
        if (meaning.code == (code & 0xFF)) found = &meaning;
    return language == PluginLanguage::kChinese ? found->chinese : found->english;
}

}  // namespace cfg
