// The input-signal type table: its entries and units (the unit bytes checked
// against the iconv program), and scaling of raw converter counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "signal_types/signal_type_table.h"
#include "temp_folder.h"

using signal_types::FindSignalType;
using signal_types::ScaleRawCount;
using signal_types::SignalTypeEntry;

namespace {

std::string IconvUtf8ToGbk(const std::string& utf8) {
    testing_support::TempFolder folder;
    const std::string in = folder.path() + "/in", out = folder.path() + "/out";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before iconv reads it.
    std::ofstream(in, std::ios::binary) << utf8;
    const std::string command = "/usr/bin/iconv -f UTF-8 -t GBK " + in + " > " + out;
    // At 14 characters this is longer than the 10-byte unit field, so the size check in the unit
    // test stops on it.
    if (std::system(command.c_str()) != 0) return "<iconv failed>";
    std::ifstream result(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(result), std::istreambuf_iterator<char>());
}

// The unit of each type code, in UTF-8, by groups of codes.
std::string ExpectedUnit(int code) {
    if (code == 0 || (code >= 400 && code <= 511)) return "℃";
    if (code >= 100 && code <= 102) return "mA";
    if (code >= 200 && code <= 202) return "V";
    if (code >= 203 && code <= 206) return "mV";
    if (code >= 300 && code <= 302) return "Ohm";
    if (code == 600 || code == 601) return "Hz";
    if (code == 1000) return " ";
    return "<no entry expected>";
}

}  // namespace

TEST(SignalTypeTable, HoldsTheTypeCodesInOrder) {
    std::set<int> expected{0, 100, 101, 102, 300, 301, 302, 600, 601, 1000};
    for (int code = 200; code <= 206; ++code) expected.insert(code);
    for (int code = 400; code <= 406; ++code) expected.insert(code);
    for (int code = 500; code <= 511; ++code) expected.insert(code);
    // 10 listed codes, 7 from 200 to 206, 7 from 400 to 406 and 12 from 500 to 511 make 36; the
    // set would silently drop a code entered twice, and the count shows it.
    ASSERT_EQ(expected.size(), 36u);

    std::set<int> actual;
    // Below the lowest code, 0, so the first comparison holds too.
    int previous = -1;
    for (const auto& [code, entry] : signal_types::SignalTypeTable()) {
        EXPECT_GT(code, previous);
        previous = code;
        actual.insert(code);
    }
    EXPECT_EQ(actual, expected);
}

TEST(SignalTypeTable, EntriesAsShownAndLookedUp) {
    struct Case {
        int code;
        int decimals;
        float low, high;
        int rawLow, rawHigh;
    } cases[] = {
        {0, 1, -100, 100, -1000, 1000}, {100, 3, 4, 20, 0, 30000},
        {200, 2, -5, 5, -30000, 30000}, {206, 2, -100, 100, -30000, 30000},
        {302, 1, 0, 3000, 0, 30000},    {403, 1, 0, 175, 0, 30000},
        {406, 1, -50, 200, 0, 30000},   {501, 1, -50, 1768, 0, 30000},
        {506, 1, -210, 1200, 0, 30000}, {511, 1, 700, 2000, 0, 30000},
        {600, 0, 0, 10000, 0, 10000},   {601, 1, 0, 1000, 0, 10000},
        {1000, 0, 0, 1, 0, 1},
    };
    for (const auto& c : cases) {
        const SignalTypeEntry* entry = FindSignalType(c.code);
        // Ends the test on a missing entry, since the lines below dereference the pointer.
        ASSERT_NE(entry, nullptr) << c.code;
        EXPECT_EQ(entry->decimals, c.decimals) << c.code;
        EXPECT_EQ(entry->low, c.low) << c.code;
        EXPECT_EQ(entry->high, c.high) << c.code;
        EXPECT_EQ(entry->rawLow, c.rawLow) << c.code;
        EXPECT_EQ(entry->rawHigh, c.rawHigh) << c.code;
    }
    for (int missing : {207, 103, -1, 303, 407, 512, 602, 999, 1001}) {
        EXPECT_EQ(FindSignalType(missing), nullptr) << missing;
    }
}

TEST(SignalTypeTable, UnitsAreGbkBytesAsIconvWritesThem) {
    EXPECT_EQ(IconvUtf8ToGbk("℃"), "\xA1\xE6") << "the reference itself";
    for (const auto& [code, entry] : signal_types::SignalTypeTable()) {
        const std::string gbk = IconvUtf8ToGbk(ExpectedUnit(code));
        // Strictly less, so at least one zero byte ends the unit and the copy below stays within
        // the field: Ohm takes 3 bytes and leaves 7 zeros.
        ASSERT_LT(gbk.size(), sizeof entry.unit) << code;
        std::string field(sizeof entry.unit, '\0');
        std::memcpy(field.data(), gbk.data(), gbk.size());
        // Built with the length given so that all 10 bytes are compared, padding included; from
        // the pointer alone the string would stop at the first zero.
        EXPECT_EQ(std::string(entry.unit, sizeof entry.unit), field) << code << ": unit zero-padded";
    }
}

// For code 200 at raw 30 the value is -5 + 30030 * 10 / 60000 = 0.005, which times 100 is 0.5 and
// is stored as 1; raw 29 gives 0.483 and is stored as 0. Counts outside the raw range are clamped,
// so 31000 for code 100 stores 20000.
TEST(SignalTypeTable, ScalesRawCountsToStoredValues) {
    struct Case {
        int code;
        int raw;
        std::int32_t stored;
        const char* why;
    } cases[] = {
        {100, 15000, 12000, "12.000 mA"},
        {200, 15000, 250, "2.5 V"},
        {200, 0, 0, "middle of a bipolar range"},
        {101, 9, 6, "0.006 mA: 5.99999 in binary rounds to 6, not truncated to 5"},
        {100, 885, 4472, "4.472 mA"},
        {302, 27, 27, "2.7 Ohm"},
        {200, 30, 1, "0.005 V is a true half: away from zero"},
        {200, -30, -1, "-0.005 V: away from zero"},
        {200, 29, 0, "0.00483 V"},
        {100, 30000, 20000, "high end"},
        {100, 31000, 20000, "beyond the raw high end: clamped to high"},
        {100, -500, 4000, "below the raw low end: clamped to low"},
        {200, -32768, -500, "clamped to -5 V"},
        {202, 32767, 1000, "clamped to 10 V"},
        {205, -15000, -1000, "-10 mV"},
    };
    for (const auto& c : cases) {
        const SignalTypeEntry* entry = FindSignalType(c.code);
        ASSERT_NE(entry, nullptr) << c.code;
        EXPECT_EQ(ScaleRawCount(*entry, c.raw), c.stored) << c.code << " raw " << c.raw << ": " << c.why;
    }
}

// Decided by the code lying within 100 to 302, hence the neighbours 99 and 303. It does not tell
// whether an entry exists: 103 is in the range but has none.
TEST(SignalTypeTable, ScaledTypesAreTheAnalogOnes) {
    for (int code : {100, 102, 200, 206, 300, 302}) EXPECT_TRUE(signal_types::IsScaledType(code)) << code;
    for (int code : {0, 99, 303, 400, 511, 600, 601, 1000}) EXPECT_FALSE(signal_types::IsScaledType(code)) << code;
}

TEST(SignalTypeTable, EntriesThatCannotScaleSayNothing) {
    // A copy, since the table is constant; taking it afresh before each change leaves just one
    // reason to refuse.
    SignalTypeEntry entry = *FindSignalType(100);
    entry.rawHigh = entry.rawLow;
    EXPECT_EQ(ScaleRawCount(entry, 5), std::nullopt) << "equal raw ends";

    entry = *FindSignalType(100);
    entry.decimals = 10;
    EXPECT_EQ(ScaleRawCount(entry, 5), std::nullopt) << "decimals beyond 9";

    entry = *FindSignalType(100);
    entry.high = 3e9f;
    // 3e9 with 3 decimals is 3e12, far above the 32-bit maximum of 2147483647, and clamping cannot
    // help because the upper bound is just as large.
    EXPECT_EQ(ScaleRawCount(entry, 30000), std::nullopt) << "does not fit 32 bits";
}
