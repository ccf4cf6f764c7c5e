#pragma once
// Every T7BS and T9BS model with what its instrument's documentation says of
// its pages, written down apart from the descriptors so that a slip in a
// layout shows against it: where each block lies, the record sizes and what
// the pages have.
#include <span>
#include <string>

#include "t7bs_t9bs_models.h"
#include "t7bs_t9bs_texts.h"

namespace t7bs_t9bs_test {

struct ModelCase {
    const tseries::Model* model;
    bool t7bs;
    std::size_t system, record, input, inputBytes, output;
    int outputs;
    std::size_t alarm, display, report, print, comm, commBytes;
    std::size_t info;  // the device-information block (0: none)
    bool backupTime, fullPrint, groupScale, headScale;
    int channelTypes;
    bool english, chinese;  // the builds whose entries are held to limits

    int Channels() const { return t7bs ? 4 : 16; }
    const cfg::TextTable& Texts(bool english) const {
        using namespace t7bs_t9bs;
        if (t7bs) return english ? T7BSEnglishTexts() : T7BSChineseTexts();
        return english ? T9BSEnglishTexts() : T9BSChineseTexts();
    }
};

// clang-format off
inline const ModelCase kModels[] = {
    // model            T7BS   sys rec  in  size out  n  alarm disp  report print comm  bytes info backup print  group  head   types limits en/cn
    {&t7bs::kT7BS740, true,  24, 44, 64, 56, 288, 1, 296,  408,  492,  600,  608,  8,  616, true,  true,  true,  false, 11, true,  true},
    {&t7bs::kT7BS743, true,  24, 44, 64, 56, 288, 1, 296,  408,  492,  600,  608,  8,  616, true,  false, true,  false, 11, true,  true},
    {&t7bs::kT7BS749, true,  24, 44, 64, 48, 256, 1, 264,  376,  460,  568,  576,  8,  584, true,  false, true,  false, 11, false, true},
    {&t7bs::kT7BS742, true,  24, 44, 64, 48, 256, 1, 264,  376,  460,  568,  576,  8,  584, true,  false, false, false, 11, false, false},
    {&t7bs::kT7BS745, true,  24, 44, 64, 48, 256, 1, 264,  376,  460,  568,  576,  8,  584, false, false, false, false, 10, false, false},
    {&t9bs::kT9BS548, false, 24, 44, 64, 48, 832, 4, 864,  1312, 1484, 1736, 1744, 8,  0,   false, false, false, false, 10, false, false},
    {&t9bs::kT9BS542, false, 24, 44, 64, 48, 832, 4, 864,  1312, 1484, 1736, 1744, 8,  0,   false, false, false, false, 10, false, false},
    {&t9bs::kT9BS574, false, 24, 44, 64, 48, 832, 4, 864,  1312, 1484, 1736, 1744, 40, 0,   false, false, false, false, 10, false, false},
    {&t9bs::kT9BS577, false, 24, 44, 64, 48, 832, 4, 864,  1312, 1484, 1736, 1744, 40, 0,   true,  false, false, false, 11, false, false},
    {&t9bs::kT9BS575, false, 24, 44, 64, 48, 832, 8, 896,  1344, 1516, 1768, 1776, 40, 0,   true,  false, false, false, 11, false, false},
    {&t9bs::kT9BS578, false, 24, 44, 64, 48, 832, 8, 896,  1344, 1516, 1768, 1776, 40, 0,   true,  false, false, true,  11, true,  true},
    {&t9bs::kT9BS572, false, 24, 44, 64, 50, 864, 8, 928,  1376, 1548, 1800, 1808, 40, 0,   true,  false, false, true,  11, true,  true},
    {&t9bs::kT9BS573, false, 24, 44, 64, 50, 864, 8, 928,  1376, 1548, 1800, 1808, 40, 0,   true,  true,  false, true,  11, true,  true},
    {&t9bs::kT9BS579, false, 24, 44, 64, 50, 864, 8, 928,  1376, 1548, 1800, 1812, 40, 0,   true,  false, false, true,  11, true,  true},
    {&t9bs::kT9BS570, false, 24, 48, 68, 50, 868, 8, 932,  1380, 1552, 1804, 1812, 40, 0,   true,  true,  false, true,  11, true,  true},
};
// clang-format on

inline std::string NameOf(const ModelCase& c, bool english) {
    return std::string(c.model->code) + (english ? " en" : " cn");
}

}  // namespace t7bs_t9bs_test
