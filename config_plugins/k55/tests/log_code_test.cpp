// The vacuum gauges' logarithmic range code over every text of its form.
#include <gtest/gtest.h>

#include <string>

#include "log_code.h"

namespace {

// Every d.dE±d: the code from the digits (0.d is d.0 one power lower; below
// 1.0E-9 is 1.0E-9), and the text of that code back.
TEST(LogCode, EveryWellFormedTextGivesTheCodeOfItsDigits) {
    int texts = 0;
    for (int d1 = 0; d1 <= 9; ++d1) {
        for (int d2 = 0; d2 <= 9; ++d2) {
            for (const char sign : {'+', '-'}) {
                for (int digit = 0; digit <= 9; ++digit) {
                    const std::string text =
                        std::to_string(d1) + "." + std::to_string(d2) + "E" + sign + std::to_string(digit);
                    int mantissa = 10 * d1 + d2;
                    int exponent = sign == '-' ? -digit : digit;
                    if (d1 == 0) mantissa = 10 * d2, exponent -= 1;
                    if (mantissa == 0 || exponent < -9) mantissa = 10, exponent = -9;
                    const auto expected = static_cast<uint16_t>(mantissa * 256 + (exponent & 0xFF));
                    ASSERT_EQ(k55::LogCode(text), expected) << text;
                    if (d1 != 0) {
                        const std::string shown = k55::LogText(expected);
                        EXPECT_EQ(shown, digit == 0 ? text.substr(0, 4) + "+0" : text) << text;
                    }
                    ++texts;
                }
            }
        }
    }
    EXPECT_EQ(texts, 2000);
    // The documented codes.
    EXPECT_EQ(k55::LogCode("2.5E-3"), 0x19FD);
    EXPECT_EQ(k55::LogCode("1.0E+9"), 0x0A09);
    EXPECT_EQ(k55::LogCode("1.0E+0"), 0x0A00);
}

TEST(LogCode, OtherTextsHaveNoCode) {
    for (const char* text : {"", "2.5E-", "2.5E-33", "25E-3", "2.5e-3", "2.5E3", " 2.5E-3", "2,5E-3", "a.bE+c"})
        EXPECT_FALSE(k55::LogCode(text).has_value()) << text;
}

// A code from an instrument is shown with its mantissa and exponent held to
// their ranges.
TEST(LogCode, TextsOfStoredCodesAreHeldToTheirRanges) {
    EXPECT_EQ(k55::LogText(0x19FD), "2.5E-3");
    EXPECT_EQ(k55::LogText(0x0000), "1.0E+0");
    EXPECT_EQ(k55::LogText(0xFF7F), "9.9E+9");
    EXPECT_EQ(k55::LogText(0x0580), "1.0E-9");
}

TEST(LogCode, TypingIsCheckedAsItGoes) {
    for (const char* text : {"", "2", "2.", "2.5", "2.5E", "2.5E-", "2.5E-3"})
        EXPECT_TRUE(k55::IsLogTextPrefix(text)) << text;
    for (const char* text : {"a", "2,", "25", "2.5E-33", "2.5e", "2.5E3"})
        EXPECT_FALSE(k55::IsLogTextPrefix(text)) << text;
}

}  // namespace
