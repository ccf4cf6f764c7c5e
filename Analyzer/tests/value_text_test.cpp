// The value texts and alarm classes every analyzer inherits, read from the
// channel records of its configuration block.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analyzer_interface.h"
#include "decimal_comma_locale.h"

namespace {

// Overrides nothing, so the tests run the implementations of IAnalyzer itself.
class PlainAnalyzer final : public IAnalyzer {};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Channel 0 fixed with 2 decimals, 1 fixed with 0, 2 an exponent channel, 3
// with alarm limits.
std::unique_ptr<IAnalyzer> MakeAnalyzer() {
    auto analyzer = std::make_unique<PlainAnalyzer>();
    // A reference into the analyzer's own block: what is written here, or later through
    // DevConfig(), is what the formatting reads.
    _tagDevConfig& config = analyzer->DevConfig();
    config.ChannelCount = 4;
    config.Chnl[0].Dot = 2;
    // Not exact in binary: the stored number lies slightly beyond -12.345, so two decimals give
    // -12.35. The 0.125 below is exact, a true tie, and goes to the even 0.12.
    config.Chnl[0].RangeLo = -12.345;
    config.Chnl[0].RangeHi = 0.125;
    config.Chnl[1].Dot = 0;
    config.Chnl[2].Exponent = 1;
    config.Chnl[2].Dot = 0;
    config.Chnl[2].RangeLo = -3;
    config.Chnl[2].RangeHi = 5;
    // The limits of channels 0 to 2 are left unset; CheckAlarm on channel 1 relies on that for its
    // all-zero case.
    config.Chnl[3].AlarmLL = 10;
    config.Chnl[3].AlarmL = 20;
    config.Chnl[3].AlarmH = 80;
    config.Chnl[3].AlarmHH = 90;
    return analyzer;
}

}  // namespace

TEST(ValueText, FormatValue) {
    const auto analyzer = MakeAnalyzer();
    struct Case {
        // Numbers that are no known state, such as 5 and -1, give an empty text just as kValueNone
        // does.
        int state;
        // On channel 2, -1.5 means 10^-1.5 = 0.0316, shown as 3.2E-2. For -323.5 the nearest
        // subnormal double is about 4.9E-324, so a mantissa taken from the quantity would be
        // wrong; 10^0.5 = 3.2 comes from the exponent's fraction instead.
        double value;
        // Matters only for a valid value. A marked state gives its own text even for a channel
        // outside the block, as -7 with kValueNoneMarked shows.
        int channel;
        const char* text;
    } cases[] = {
        // C's fixed-point conversion: binary values and ties to even.
        {kValueValid, 3.14159, 0, "3.14"},
        {kValueValid, 2.675, 0, "2.67"},  // 2.67499999...
        {kValueValid, 0.125, 0, "0.12"},
        {kValueValid, -0.004, 0, "-0.00"},
        {kValueValid, 0.5, 1, "0"},
        {kValueValid, 1.5, 1, "2"},
        {kValueValid, 2.5, 1, "2"},
        {kValueValid, -1234.5, 1, "-1234"},
        {kValueValid, kNaN, 0, "-.--"},  // no reading, never printf's "nan"
        // Exponent channel: the value is the decimal logarithm of the quantity.
        {kValueValid, 2.0, 2, "1.0E+2"},
        {kValueValid, -1.5, 2, "3.2E-2"},
        {kValueValid, 0.99957, 2, "1.0E+1"},  // 9.99 would print as 10.0
        {kValueValid, -3.0, 2, "1.0E-3"},
        {kValueValid, 0.0, 2, "1.0E+0"},
        {kValueValid, 307.5, 2, "3.2E+307"},
        {kValueValid, -323.5, 2, "3.2E-324"},  // subnormal: the mantissa from the exponent
        {kValueValid, -400, 2, "0.0E+0"},      // the quantity underflows to 0
        {kValueValid, 400, 2, "-.--"},         // the quantity overflows
        {kValueValid, kNaN, 2, "-.--"},
        {kValueValid, kInf, 2, "-.--"},
        {kValueValid, -kInf, 2, "-.--"},
        // Marked states, whatever the value and channel.
        {kValueMissing, 12.0, 0, "-.--"},
        {kValueNoneMarked, 12.0, 2, "NONE"},
        {kValueOverflow, 12.0, 1, "##.#"},
        {kValueNone, 12.0, 0, ""},
        {5, 12.0, 0, ""},
        {-1, 12.0, 0, ""},
        // Channels outside the block have no record to format with.
        {kValueValid, 1.0, -1, "-.--"},
        {kValueValid, 1.0, kMaxChannels, "-.--"},
        {kValueMissing, 1.0, kMaxChannels, "-.--"},
        {kValueNoneMarked, 1.0, -7, "NONE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(analyzer->FormatValue(c.state, c.value, c.channel), c.text)
            << "state " << c.state << ", value " << c.value << ", channel " << c.channel;
    }
}

TEST(ValueText, LargeFixedValuesAreFormattedWhole) {
    const auto analyzer = MakeAnalyzer();
    // Channel 5 lies past the ChannelCount of 4, yet its record is used: formatting is bounded by
    // the block's kMaxChannels records, not by the configured count.
    analyzer->DevConfig().Chnl[5].Dot = 255;
    const std::string text = analyzer->FormatValue(kValueValid, 1e300, 5);
    // 301 digits before the point, the point and 255 decimals: 557 characters, which a short fixed
    // buffer would cut.
    EXPECT_EQ(text.size(), 301u + 1 + 255);
    EXPECT_EQ(text.substr(0, 4), "1000");
}

// A value equal to a limit has not crossed it: 10 is low but not low-low, and 80 is still normal.
// Where two limits are crossed the outer one wins, so 95 is high-high. NaN compares false with
// every limit and ends up normal.
TEST(ValueText, CheckAlarm) {
    const auto analyzer = MakeAnalyzer();
    struct Case {
        double value;
        int alarm;
    } cases[] = {
        {5, kAlarmLowLow},    {10, kAlarmLow},      {15, kAlarmLow},       {20, kAlarmNormal},
        {50, kAlarmNormal},   {80, kAlarmNormal},   {85, kAlarmHigh},      {90, kAlarmHigh},
        {95, kAlarmHighHigh}, {kNaN, kAlarmNormal}, {-kInf, kAlarmLowLow}, {kInf, kAlarmHighHigh},
    };
    for (const Case& c : cases) EXPECT_EQ(analyzer->CheckAlarm(3, c.value), c.alarm) << c.value;
    // All limits 0: only the sign of the value matters.
    EXPECT_EQ(analyzer->CheckAlarm(1, -1), kAlarmLowLow);
    // Zero equals all four limits and crosses none.
    EXPECT_EQ(analyzer->CheckAlarm(1, 0), kAlarmNormal);
    EXPECT_EQ(analyzer->CheckAlarm(1, 1), kAlarmHighHigh);
    EXPECT_EQ(analyzer->CheckAlarm(-1, -1), kAlarmNormal) << "no record, no alarm";
    EXPECT_EQ(analyzer->CheckAlarm(kMaxChannels, 1e9), kAlarmNormal);
}

// The second argument picks the limit, 0 for low and 1 for high; another number, or a channel
// without a record, gives an empty text and not the "-.--" of FormatValue.
TEST(ValueText, FormatRangeLimit) {
    const auto analyzer = MakeAnalyzer();
    EXPECT_EQ(analyzer->FormatRangeLimit(0, 0), "-12.35");  // -12.3450000000000006
    EXPECT_EQ(analyzer->FormatRangeLimit(0, 1), "0.12");
    // A limit of an exponent channel is itself the exponent: -3 is written behind a fixed "1.0E",
    // with no mantissa worked out.
    EXPECT_EQ(analyzer->FormatRangeLimit(2, 0), "1.0E-3");
    EXPECT_EQ(analyzer->FormatRangeLimit(2, 1), "1.0E+5");
    // Dot sets the decimals of the exponent here, hence "-3.0". The zero high limit shows that a
    // sign is written even for 0.
    analyzer->DevConfig().Chnl[2].Dot = 1;
    analyzer->DevConfig().Chnl[2].RangeHi = 0;
    EXPECT_EQ(analyzer->FormatRangeLimit(2, 0), "1.0E-3.0");
    EXPECT_EQ(analyzer->FormatRangeLimit(2, 1), "1.0E+0.0");
    EXPECT_EQ(analyzer->FormatRangeLimit(0, 2), "");
    EXPECT_EQ(analyzer->FormatRangeLimit(-1, 0), "");
}

TEST(ValueText, FullStopUnderADecimalCommaLocale) {
    // C's printf takes its decimal point from the current locale and would write "3,14" under this
    // one. The object stays in scope to the end of the test, so all three texts are made under it.
    const testing_support::DecimalCommaLocale german;
    ASSERT_DECIMAL_COMMA_LOCALE(german);
    const auto analyzer = MakeAnalyzer();
    EXPECT_EQ(analyzer->FormatValue(kValueValid, 3.14159, 0), "3.14");
    // The exponent form needs its own check, because its mantissa has a decimal point even with
    // Dot 0.
    EXPECT_EQ(analyzer->FormatValue(kValueValid, 3, 2), "1.0E+3");
    EXPECT_EQ(analyzer->FormatRangeLimit(0, 0), "-12.35");
}
