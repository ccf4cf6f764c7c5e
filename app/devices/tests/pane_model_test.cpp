// The device list's geometry, progress and fills, and the dialogs' value lists.
#include <gtest/gtest.h>

#include "acquisition/instrument.h"
#include "devices/core/pane_model.h"
#include "devices/core/setting_checks.h"
#include "devices/core/value_lists.h"

namespace {

using namespace devices;

TEST(PaneModel, BlocksAndScrolling) {
    // The port row and each instrument row are 50 high: expanded with three instruments, 50 + 3 x
    // 50 = 200. Collapsed, the count no longer matters.
    EXPECT_EQ(BlockHeight(false, 3), 50);
    EXPECT_EQ(BlockHeight(true, 3), 200);
    EXPECT_EQ(BlockHeight(true, 0), 50);
    struct Case {
        int client, total, position;
        ScrollRange expected;
    };
    // The maximum is the part that does not fit, 350 - 100 = 250, and never below 0. The position
    // is then brought into 0 to maximum, so 400 becomes 250 and -20 becomes 0.
    const Case cases[] = {
        {300, 200, 40, {0, 0}},                                    // everything fits
        {300, 300, 0, {0, 0}},                                     // exactly fits
        {100, 350, 120, {250, 120}}, {100, 350, 400, {250, 250}},  // lowered to the maximum
        {100, 350, -20, {250, 0}},
    };
    for (const Case& c : cases) {
        const ScrollRange range = ClampScroll(c.client, c.total, c.position);
        EXPECT_EQ(range.maximum, c.expected.maximum) << c.client << "/" << c.total;
        EXPECT_EQ(range.position, c.expected.position) << c.client << "/" << c.total << "@" << c.position;
    }
    // The first 50 pixels are the port row, reported as -1. After that, y = 149 gives (149 - 50) /
    // 50 = 1, the second instrument.
    EXPECT_EQ(InstrumentRowAt(49), -1);
    EXPECT_EQ(InstrumentRowAt(50), 0);
    EXPECT_EQ(InstrumentRowAt(149), 1);
    // 40 % of 200 is 80. A progress above 100 counts as 100, so the bar never gets wider than its
    // row.
    EXPECT_EQ(ProgressWidth(200, 40), 80);
    EXPECT_EQ(ProgressWidth(200, 140), 200);
}

TEST(PaneModel, InstrumentFills) {
    using acquisition::kCommInterrupted;
    using acquisition::kCommNormal;
    // The arguments are the state, the communication status, whether the instrument is disabled,
    // and the progress. State 0 or an interrupted link calls for attention, but a disabled
    // instrument in state 0 keeps the base fill.
    EXPECT_EQ(LookOf(0, kCommNormal, false, 0).fill, kInstrumentAttention);
    EXPECT_EQ(LookOf(2, kCommNormal, false, 0).fill, kInstrumentBase);
    EXPECT_EQ(LookOf(3, kCommInterrupted, false, 0).fill, kInstrumentAttention);
    EXPECT_EQ(LookOf(2, kCommInterrupted, false, 0).fill, kInstrumentAttention);
    EXPECT_EQ(LookOf(0, kCommNormal, true, 0).fill, kInstrumentBase) << "a disabled instrument is never yellow";
    EXPECT_EQ(LookOf(1, kCommNormal, false, 40).progress, 40);
    // The progress is optional and this tests that it is absent: state 3 has no bar even when a
    // progress of 40 is passed, while state 1 above shows it.
    EXPECT_FALSE(LookOf(3, kCommNormal, false, 40).progress);
}

TEST(ValueLists, StoredValuesOutsideTheListsAreKeptNotIndexed) {
    EXPECT_EQ(IndexOf(kBaudRates, 9600), 2);
    EXPECT_EQ(IndexOf(kBaudRates, 1200), -1);
    EXPECT_EQ(ChosenValue(kBaudRates, 3, 1200), 19200);
    EXPECT_EQ(ChosenValue(kBaudRates, -1, 1200), 1200) << "no choice keeps the stored rate";
    // A kept value of 0 means there is none to fall back on, so the result is empty instead of a 0
    // that would be stored.
    EXPECT_EQ(ChosenValue(kRecordIntervals, -1, 0), std::nullopt) << "nothing to keep: OK is refused";
    EXPECT_EQ(ChosenValue(kRecordIntervals, 10, 0), std::nullopt);
    // Row 6 is the last valid one, so 7 is already outside and becomes -1, which a combo box takes
    // as no selection.
    EXPECT_EQ(RowOrNone(7, kBreakSettingCount), -1);
    EXPECT_EQ(RowOrNone(6, kBreakSettingCount), 6);
}

TEST(SettingChecks, Ranges) {
    // The bounds are tried from both sides where it matters: 247 is the last address accepted and
    // 248 the first refused, while 65536 is one more than a 16-bit port number can hold.
    EXPECT_FALSE(InRange(kAddressRange, 0));
    EXPECT_TRUE(InRange(kAddressRange, 247));
    EXPECT_FALSE(InRange(kAddressRange, 248));
    EXPECT_FALSE(InRange(kPeriodRange, 0));
    EXPECT_TRUE(InRange(kPeriodRange, 100));
    EXPECT_FALSE(InRange(kTcpPortRange, 65536));
    EXPECT_FALSE(InRange(kReplyWaitRange, 30001));
    EXPECT_TRUE(IsUsableSerialName("/dev/ttyUSB0"));
    EXPECT_TRUE(IsUsableSerialName("COM3"));
    // Being an absolute path is not enough: a serial device path passes above, an ordinary file's
    // path does not.
    EXPECT_FALSE(IsUsableSerialName("/etc/passwd"));
    EXPECT_FALSE(IsUsableSerialName(""));
}

}  // namespace
