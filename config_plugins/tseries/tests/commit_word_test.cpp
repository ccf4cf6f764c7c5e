// The commit word setting: only a whole number that fits one register counts.
#include "commit_word.h"

#include <gtest/gtest.h>

namespace {

TEST(CommitWord, OnlyAWholeRegisterValueIsTaken) {
    const struct {
        const char* text;
        std::optional<uint16_t> word;
    } cases[] = {{"0x5AA5", 0x5AA5}, {"4660", 4660}, {" 0X00ff ", 0xFF}, {"0", 0},
                 {"65535", 65535},   {"65536", {}},  {"-1", {}},         {"+5", {}},
                 {"0x", {}},         {"12abc", {}},  {"", {}},           {"0x10000", {}}};
    for (const auto& c : cases) EXPECT_EQ(tseries::ParseCommitWord(c.text), c.word) << c.text;
}

}  // namespace
