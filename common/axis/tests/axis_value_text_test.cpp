/*
 * Checks the text axis::FormatAxisValue gives for a number of decimals, a value and an exponent
 * flag: fixed-point text for flag 0, "1.0E" followed by the signed value for flag 1. The second
 * test repeats both forms while the C library's decimal mark is a comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "axis/axis_value_text.h"
#include "decimal_comma_locale.h"

namespace {

TEST(AxisValueText, DecimalsAndPowersOfTen) {
    struct Case {
        int decimals;
        double value;
        int exponent;
        std::string text;
    } cases[] = {
        {0, 2, 1, "1.0E+2"},
        {0, -3, 1, "1.0E-3"},
        {1, 2, 1, "1.0E+2.0"},
        {0, 0, 1, "1.0E+0"},
        {0, -0.0, 1, "1.0E+0"},
        {2, 3.14159, 0, "3.14"},
        {0, 12.7, 0, "13"},
        {3, -0.0, 0, "0.000"},
        {1, -2.25, 0, "-2.2"},  // round half to even, as the C library prints
        {-4, 7.25, 0, "7"},     // negative decimals read as none
        {1000, 1, 0, "1." + std::string(30, '0')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(axis::FormatAxisValue(c.decimals, c.value, c.exponent), c.text)
            << c.decimals << " " << c.value << " " << c.exponent;
    }
    // The longest exponent text: "1.0E" (4), the sign (1), the 309 whole digits of 1e308, the
    // point (1) and 30 decimals.
    EXPECT_EQ(axis::FormatAxisValue(30, -1e308, 1).size(), 4 + 1 + 309 + 1 + 30u);
}

TEST(AxisValueText, FullStopUnderADecimalCommaLocale) {
    const testing_support::DecimalCommaLocale german;
    ASSERT_DECIMAL_COMMA_LOCALE(german);
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(",")) << "the locale is in force";
    EXPECT_EQ(axis::FormatAxisValue(2, 0.5, 0), "0.50");
    EXPECT_EQ(axis::FormatAxisValue(1, -2.5, 1), "1.0E-2.5");
}

}  // namespace
