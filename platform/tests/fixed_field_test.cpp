/*
 * Checks that a copy into a fixed char array is taken whole or refused: text that leaves no room
 * for the terminating zero, or holds a zero byte, fails and the old content stays.
 */
#include "platform/fixed_field.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedField, CopyRefusesWhatDoesNotFitAndLeavesTheFieldAlone) {
    char field[6] = "old";
    EXPECT_TRUE(platform::CopyToFixedField(field, "COM12"));
    EXPECT_EQ(platform::FixedFieldText(field), "COM12");
    EXPECT_FALSE(platform::CopyToFixedField(field, "COM123"));
    EXPECT_FALSE(platform::CopyToFixedField(field, std::string_view("a\0b", 3)));
    EXPECT_EQ(platform::FixedFieldText(field), "COM12");
    EXPECT_TRUE(platform::CopyToFixedField(field, ""));
    EXPECT_EQ(platform::FixedFieldText(field), "");
    EXPECT_EQ(field[4], 0) << "the rest of the field is zeroed";
}

}  // namespace
