// Values shown and read back, and range checks with their messages.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "numedit/num_text.h"
#include "numedit/range_check.h"

using numedit::NumEditForm;
using numedit::RangeLimits;

namespace {

const NumEditForm kExponentChinese = numedit::ExponentForm(numedit::MessageLanguage::Chinese);
const NumEditForm kExponentEnglish = numedit::ExponentForm(numedit::MessageLanguage::English);

}  // namespace

TEST(NumText, ShowsValuesMovedAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const NumEditForm* form;
        const char* text;
    } cases[] = {
        {2.675, 2, &numedit::kDefaultForm, "2.68"},  // 2.67499999... in binary
        {0, 2, &numedit::kDefaultForm, "0.00"},
        {12, 3, &numedit::kDefaultForm, "12.000"},
        {-2.675, 2, &numedit::kDefaultForm, "-2.68"},
        {-1.5, 0, &numedit::kDefaultForm, "-2"},
        {0.004995, 2, &numedit::kDefaultForm, "0.01"},
        {0.004995, 2, &numedit::kSinglePointForm, "0.00"},  // its bias is 0.00000001
        {2.675, 2, &numedit::kSinglePointForm, "2.68"},
        {3.25, -1, &numedit::kDefaultForm, "3"},  // a negative count shows no decimals
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numedit::ValueText(c.value, c.decimals, *c.form), c.text) << c.value << " with " << c.decimals;
    }
    // The arguments are the exponent and its decimals. The mantissa stays 1.0, zero takes a plus
    // sign, and the decimals are padded, so -12.5 with 2 gives -12.50.
    EXPECT_EQ(numedit::ExponentText(-3, 0), "1.0E-3");
    EXPECT_EQ(numedit::ExponentText(2, 0), "1.0E+2");
    EXPECT_EQ(numedit::ExponentText(0, 0), "1.0E+0");
    EXPECT_EQ(numedit::ExponentText(2.5, 1), "1.0E+2.5");
    EXPECT_EQ(numedit::ExponentText(-0.5, 1), "1.0E-0.5");
    EXPECT_EQ(numedit::ExponentText(-12.5, 2), "1.0E-12.50");
}

TEST(NumText, ReadsBackExactlyWhatWasTyped) {
    struct Case {
        const char* text;
        double value;
        // Expected as the count of characters after the first point, digits or not, up to 3:
        // "5e3x" in -12.5e3x has four and gives 3, "2.3" in 1.2.3 gives 3, and 5. gives 0.
        int decimals;
    } cases[] = {
        {"0", 0, 0},  // no bias: 0 is 0, not 0.00001
        {"0.3", 0.3, 1},
        {"100", 100, 0},
        {"3.14159", 3.14159, 3},
        {"42", 42, 0},
        {"-12.5e3x", -12500, 3},  // the leading number
        {"12x", 12, 0},
        {"  42", 42, 0},
        {"+5", 5, 0},
        {"5.", 5, 0},
        {".5", 0.5, 1},
        {"1e", 1, 0},  // an exponent without digits is no exponent
        {"1.0E+2", 100, 3},
        {"", 0, 0},
        {"-", 0, 0},
        {"abc", 0, 0},
        {"1.2.3", 1.2, 3},
    };
    for (const auto& c : cases) {
        // Compared exactly, not within a tolerance, so a bias such as the one used for showing
        // values would fail here.
        EXPECT_EQ(numedit::GetValue(c.text), c.value) << c.text;
        EXPECT_EQ(numedit::GetDecimals(c.text), c.decimals) << c.text;
    }
}

// What a stored value is taken from: the whole text one finite number, or
// nothing for a text that is not one number, what the C library reads as
// none ("inf", "nan") or a number past a double.
TEST(NumText, WholeFiniteValuesOnly) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"2.5", 2.5},   {"-1.5e-3", -1.5e-3}, {"1e40", 1e40}, {"+5", 5.0},
        {"5.", 5.0},    {".5", 0.5},          {"", {}},       {"-", {}},
        {".", {}},      {"1e", {}},           {"1e-", {}},    {"12x", {}},
        {"abc", {}},    {"  42", {}},         {"1.2.3", {}},  {"1e999", {}},
        {"-1e999", {}}, {"inf", {}},          {" -Inf", {}},  {"+nan", {}},
        {"NaN(1)", {}}, {"infinity", {}},
    };
    // Comparing optionals checks presence as well as value. GetValue reads "12x" as 12 and "  42"
    // as 42; here both must give nothing, so the two readers cannot replace each other.
    for (const auto& c : cases) EXPECT_EQ(numedit::GetWholeValue(c.text), c.value) << c.text;
}

TEST(NumText, ReadsExponentTexts) {
    struct Case {
        const char* text;
        // The exponent after limiting to 20 either way: 1.0E+25 reads as 20, so this value alone
        // cannot show that a text was out of range.
        double exponent;
        int decimals;
        // Independent of the reading: 2.0E+2 and 1.0e+2 still give exponent 2 but are refused, as
        // the start must be 1.0E with a capital E. Thirteen characters are refused too, while a
        // bare 1.0E is accepted.
        bool isExponentText;
    } cases[] = {
        {"1.0E-3", -3, 0, true},
        {"1.0E+2.5", 2.5, 1, true},
        {"1.0E+2.125", 2.125, 3, true},
        {"1.0E+2.12345", 2.12345, 3, true},  // 12 characters
        {"1.0E+2.123456", 2.123456, 3, false},
        {"1.0E+25", 20, 0, true},  // limited to 20
        {"1.0E-25", -20, 0, true},
        {"1.0E-12.5", -12.5, 2, true},  // 2 whenever the exponent is 10 or more away from zero
        {"1.0E+10.125", 10.125, 2, true},
        {"1.0E", 0, 0, true},
        {"", 0, 0, false},
        {"2.0E+2", 2, 0, false},
        {"1.0e+2", 2, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numedit::GetExponent(c.text), c.exponent) << c.text;
        EXPECT_EQ(numedit::GetExponentDecimals(c.text), c.decimals) << c.text;
        EXPECT_EQ(numedit::IsExponentText(c.text), c.isExponentText) << c.text;
    }
}

TEST(RangeCheck, PassesNumbersWithinTheLimitsAndExplainsTheRest) {
    // Members in order: whether to check, the low and high limits, both included, and the decimals
    // the message shows them with.
    const RangeLimits percent{true, 0, 100, 2};
    // The check must see the exponent before it is limited: 1.0E+25 has to fail here although
    // GetExponent turns it into 20, which lies within these limits.
    const RangeLimits exponent{true, -20, 20, 0};
    const char* const kPercentChinese = "数据超范围，请在0.00 - 100.00范围内设置数据！";
    enum Check { Value, Exponent };
    struct Case {
        const NumEditForm* form;
        Check check;
        const char* text;
        RangeLimits limits;
        // The limits in it take their decimals from RangeLimits, with -1 showing none; the
        // fixed-message case shows 0.000 - 100.000 although its limits ask for 1.
        const char* message;  // nullptr: passes
    } cases[] = {
        {&numedit::kDefaultForm, Value, "150", percent, kPercentChinese},
        {&numedit::kDefaultForm, Value, "100", percent, nullptr},
        {&numedit::kDefaultForm, Value, "0", percent, nullptr},
        {&numedit::kDefaultForm, Value, "1e2", percent, nullptr},
        {&numedit::kDefaultForm, Value, "50.", percent, nullptr},
        {&numedit::kDefaultForm, Value, "100.001", percent, kPercentChinese},
        {&numedit::kDefaultForm, Value, "-0.01", percent, kPercentChinese},
        // texts that are not one number fail, they do not read as 0 or 12
        {&numedit::kDefaultForm, Value, "", percent, kPercentChinese},
        {&numedit::kDefaultForm, Value, "-", percent, kPercentChinese},
        {&numedit::kDefaultForm, Value, ".", percent, kPercentChinese},
        {&numedit::kDefaultForm, Value, "abc", percent, kPercentChinese},
        {&numedit::kDefaultForm, Value, "1.2.3", percent, kPercentChinese},
        {&numedit::kDefaultForm, Value, "12x", percent, kPercentChinese},
        {&numedit::kDefaultForm, Value, " 12", percent, kPercentChinese},
        {&numedit::kDefaultForm, Value, "1e", percent, kPercentChinese},
        // no check: anything passes
        {&numedit::kDefaultForm, Value, "abc", {false, 0, 100, 2}, nullptr},
        // the limits shown with the control's decimals
        {&numedit::kDefaultForm, Value, "-6", {true, -5.5, 5.5, 1}, "数据超范围，请在-5.5 - 5.5范围内设置数据！"},
        {&numedit::kDefaultForm, Value, "-6", {true, -5, 5, -1}, "数据超范围，请在-5 - 5范围内设置数据！"},
        // the other forms' messages
        {&kExponentChinese, Value, "150", percent, kPercentChinese},
        {&kExponentEnglish, Value, "150", percent, "Data over range, plsease set in 0.00 - 100.00!"},
        {&numedit::kSinglePointForm, Value, "150", percent, kPercentChinese},
        {&numedit::kFixedMessageForm,
         Value,
         "150",
         {true, 0, 100, 1},
         "Data over range, plsease set in 0.000 - 100.000 !"},
        // the exponent of a "1.0E" text
        {&kExponentChinese, Exponent, "1.0E+25", exponent, "数据超范围，请在1.0E-20 - 1.0E20范围内设置数据！"},
        {&kExponentEnglish, Exponent, "1.0E+25", exponent, "Data over range, plsease set in 1.0E-20 - 1.0E20!"},
        {&kExponentChinese, Exponent, "1.0E+2", exponent, nullptr},
        {&kExponentChinese, Exponent, "1.0E-12.5", exponent, nullptr},
        {&kExponentChinese, Exponent, "1.0E", exponent, "数据超范围，请在1.0E-20 - 1.0E20范围内设置数据！"},
        {&kExponentChinese, Exponent, "1.0E+", exponent, "数据超范围，请在1.0E-20 - 1.0E20范围内设置数据！"},
        {&kExponentChinese, Exponent, "15", exponent, "数据超范围，请在1.0E-20 - 1.0E20范围内设置数据！"},
        {&kExponentChinese, Exponent, "1.0E+25", {false, -20, 20, 0}, nullptr},
    };
    for (const auto& c : cases) {
        // Set anew for each case, so a check that passes must prove it left the caller's message
        // alone.
        std::string message = "untouched";
        // Each case names its check: Value takes the text as a number, Exponent as a 1.0E text, so
        // 15 fails there although it lies between -20 and 20.
        const bool passed = c.check == Value ? numedit::CheckRange(*c.form, c.text, c.limits, message)
                                             : numedit::CheckExponentRange(*c.form, c.text, c.limits, message);
        EXPECT_EQ(passed, c.message == nullptr) << "\"" << c.text << "\"";
        EXPECT_EQ(message, c.message ? c.message : "untouched") << "\"" << c.text << "\"";
    }
}

// The same text and limits pass with an exponent form, so the throw can only come from the form.
// Using the wrong form is a caller's error and is thrown, not reported as false with a message.
TEST(RangeCheck, ExponentCheckBelongsToTheExponentFormOnly) {
    std::string message;
    EXPECT_THROW(numedit::CheckExponentRange(numedit::kDefaultForm, "1.0E+2", {true, -20, 20, 0}, message),
                 std::logic_error);
}
