// Column budgets of the UTF-8 text fields: whole characters only, one column
// per single-byte character and two for any other, always room for the zero.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "utf8_field.h"

namespace {

// The bytes count includes the ending zero, so the text can use at most bytes - 1 of them;
// whichever budget runs out first decides kept.
struct Case {
    const char* name;
    std::string text;
    std::size_t bytes;
    int columns;
    std::string kept;
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Either budget can bind: twelve three-byte characters fill 24 columns with only 36 of 48 bytes
// used, while in the 10-byte field three take 9 bytes and the zero the tenth, though two columns
// remain.
TEST(Utf8Field, KeepsTheLongestPrefixWithinColumnsAndBytes) {
    const Case cases[] = {
        {"26 capitals in a tag keep 24", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 48, 24, "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"13 Chinese in a tag keep 12", Repeat("温", 13), 48, 24, Repeat("温", 12)},
        {"7 Chinese in a unit keep 6", Repeat("度", 7), 24, 12, Repeat("度", 6)},
        {"sub-directory keeps 8 ASCII", "ABCDEFGHIJ", 10, 8, "ABCDEFGH"},
        {"sub-directory keeps 3 Chinese (bytes, not columns, bind)", Repeat("备", 4), 10, 8, Repeat("备", 3)},
        {"mixed widths", "a温b", 10, 3, "a温"},
        {"malformed sequence ends the prefix", std::string("ab\xE6\xB8") + "cd", 16, 10, "ab"},
        {"empty", "", 16, 10, ""},
    };
    for (const Case& c : cases) {
        // Filled with a non-zero byte first, so that bytes the writer fails to clear show up
        // below.
        std::vector<std::uint8_t> field(c.bytes, 0xAA);
        cfg::WriteUtf8Field(c.text, field, c.columns);
        EXPECT_EQ(cfg::ReadUtf8Field(field), c.kept) << c.name;
        // Starts at the ending zero itself, so both it and the padding are checked.
        for (std::size_t i = c.kept.size(); i < field.size(); ++i) {
            ASSERT_EQ(field[i], 0) << c.name << ": the rest of the field is zero";
        }
    }
}

TEST(Utf8Field, FieldWithoutZeroIsReadToItsEnd) {
    const std::array<std::uint8_t, 4> field{'a', 'b', 'c', 'd'};
    EXPECT_EQ(cfg::ReadUtf8Field(field), "abcd");
}

}  // namespace
