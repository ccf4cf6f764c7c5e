// The T3HS and T9HS input page: the model groups' limits, k's decimals, the
// T3HS signal tables, and the filter and cut that only the T3HS models keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "t3hs_test_models.h"
#include "t3hs_texts.h"
#include "tseries_device.h"

namespace {

using t3hs_test::Expected;
using t3hs_test::Group;

// Groups A, B and C hold a typed value at the nearest limit and give no message. The other groups
// store it as typed, or refuse it with a message when it does not fit the 16-bit field.
bool Limited(Group g) { return g == Group::A || g == Group::B || g == Group::C; }

struct Channel {
    // The comma expression fills the image with the defaults before the page is built on it. This
    // relies on device being declared above page, since members are initialised in the order of
    // their declaration.
    Channel(const Expected& m, int channel)
        : device(*m.model, t3hs::EnglishTexts()), page((device.InitDefault(), device)) {
        page.SelectChannel(channel);
        // Channel records lie 48 bytes apart, so channel 3 starts at m.input + 144. The offset
        // stays with the constructor's channel even after a test selects another one on the page.
        at = m.input + 48 * static_cast<std::size_t>(channel);
    }
    int16_t S16(std::size_t offset) { return device.image().Get<int16_t>(at + offset); }
    uint8_t U8(std::size_t offset) { return device.image().U8(at + offset); }
    // The type goes first because the signal number counts within the list of the chosen type.
    void SetTypeAndSignal(int type, int signal) {
        page.Select(5136, type);
        page.Select(5138, signal);
    }
    tseries::Device device;
    tseries::InputPage page;
    std::size_t at = 0;
};

TEST(InputPage, SignalChangeGivesKOneInEveryGroup) {
    for (const Expected& m : t3hs_test::Models()) {
        SCOPED_TRACE(m.model->code);
        Channel c(m, 3);
        // The 3 in k's decimals byte is a mark: groups A and B rewrite it to 2 with the signal,
        // the others leave it alone, and k reads 1.00 either way.
        c.device.image().SetU8(c.at + 33, 3);
        c.SetTypeAndSignal(0, 0);  // Current, 4-20mA
        const cfg::PageView view = c.page.View();
        EXPECT_EQ(view.at(5045).text, "4.000");
        EXPECT_EQ(view.at(5046).text, "20.000");
        EXPECT_EQ(view.at(5047).text, "0.00");
        EXPECT_EQ(view.at(5048).text, "100.00");
        EXPECT_EQ(view.at(5049).text, "1.00");
        EXPECT_EQ(c.S16(44), 100);
        const bool ownKDecimals = m.group == Group::A || m.group == Group::B;
        EXPECT_EQ(c.U8(33), ownKDecimals ? 2 : 3);
        // The T3HS tables: current offers 4-20mA(+) second, in hundredths.
        EXPECT_EQ(view.at(5138).items.at(1), "4-20mA(+)");
        c.page.Select(5138, 1);
        // The stored signal code is not the list position: item 1 is stored as 33.
        EXPECT_EQ(c.U8(27), 33);
        EXPECT_EQ(c.S16(36), 400);
        EXPECT_EQ(c.S16(38), 2000);
        const auto types = c.page.View().at(5136).items;
        ASSERT_EQ(types.size(), m.group == Group::E ? 9u : 10u);
        EXPECT_EQ(types.at(8), "Simulate");
        // No "Disable" box: every channel is edited.
        EXPECT_EQ(view.count(5056), 0u);
    }
}

TEST(InputPage, TypedRangesAreHeldToTheGroupsLimits) {
    for (const Expected& m : t3hs_test::Models()) {
        SCOPED_TRACE(m.model->code);
        const bool limited = Limited(m.group);
        Channel c(m, 0);
        c.SetTypeAndSignal(0, 0);
        // 25 at three decimals is 25000, which still fits a signed 16-bit field, so the 20000 of
        // the limited groups comes from their limit and not from the field's size.
        c.page.Edit(5046, "25");
        c.page.Edit(5045, "-25");
        EXPECT_EQ(c.S16(38), limited ? 20000 : 25000);
        EXPECT_EQ(c.S16(36), limited ? -20000 : -25000);
        // Beyond the 16-bit field: limited groups hold it, the others refuse and keep.
        const cfg::Outcome huge = c.page.Edit(5048, "400");
        // 400 at two decimals is 40000, above 32767. The 10000 kept by the other groups is the
        // 100.00 the signal had set.
        EXPECT_EQ(c.S16(42), limited ? 30000 : 10000);
        EXPECT_EQ(huge.message.empty(), limited);
        c.page.Edit(5047, "-200");
        EXPECT_EQ(c.S16(40), limited ? -9999 : -20000);
        c.page.Edit(5050, "-150");
        EXPECT_EQ(c.S16(46), limited ? -9999 : -15000);
        // k: groups A and B keep the fraction digits typed, at most four.
        c.page.Edit(5049, "1.23456");
        // The digits are cut, not rounded: 1.23456 gives 12345 at four decimals, and 123 at the
        // two decimals of the other groups.
        if (m.group == Group::A || m.group == Group::B) {
            EXPECT_EQ(c.U8(33), 4);
            EXPECT_EQ(c.S16(44), 12345);
        } else {
            EXPECT_EQ(c.S16(44), 123);
        }
    }
}

TEST(InputPage, SensorsAndVacuumLimitsInTheirUnits) {
    for (const Expected& m : t3hs_test::Models()) {
        if (!Limited(m.group)) continue;
        SCOPED_TRACE(m.model->code);
        Channel c(m, 1);
        // TC K in Fahrenheit: -328.0 .. 2501.6, and the view range is held to it.
        c.page.Edit(5133, "\uff26");
        c.SetTypeAndSignal(4, 3);
        EXPECT_EQ(c.S16(36), -3280);
        EXPECT_EQ(c.S16(38), 25016);
        EXPECT_EQ(c.S16(42), 25016);
        c.page.Edit(5048, "2600");
        EXPECT_EQ(c.S16(42), 25016);
        c.page.Edit(5133, "\u2103");
        // Back in Celsius the view high comes down with the unit: 2501.6 in Fahrenheit is 1372.0,
        // stored as 13720, and 1500 is then held there.
        EXPECT_EQ(c.S16(42), 13720);
        c.page.Edit(5048, "1500");
        EXPECT_EQ(c.S16(42), 13720);
        // Vacuum: 0 .. 9.99 from the signal; 12 typed is 9.99 at two decimals.
        c.SetTypeAndSignal(6, 0);
        EXPECT_EQ(c.S16(40), 0);
        EXPECT_EQ(c.S16(42), 999);
        c.page.Edit(5048, "12");
        EXPECT_EQ(c.S16(42), 999);
        c.page.Edit(5047, "-12");
        // The low side is held at -9.00, not at the mirror of 9.99, so -12 is stored as -900.
        EXPECT_EQ(c.S16(40), -900);
    }
}

TEST(InputPage, PrecisionRescalesHeldOrRefused) {
    for (const Expected& m : t3hs_test::Models()) {
        SCOPED_TRACE(m.model->code);
        Channel c(m, 0);
        c.SetTypeAndSignal(0, 0);  // view high 10000 at two decimals
        // 100.00 at three decimals would need 100000, beyond the field. Limited groups take the
        // new precision and hold the value at 30.000; the others keep both value and precision, so
        // the pair still reads 100.00.
        const cfg::Outcome outcome = c.page.Select(5004, 3);
        if (Limited(m.group)) {
            EXPECT_TRUE(outcome.message.empty());
            EXPECT_EQ(c.S16(42), 30000);
            EXPECT_EQ(c.U8(29), 3);
        } else {
            EXPECT_FALSE(outcome.message.empty());
            EXPECT_EQ(c.S16(42), 10000);
            EXPECT_EQ(c.U8(29), 2);
        }
    }
}

TEST(InputPage, FilterAndCutAreKeptAndOnlyT3HSHasTheirRows) {
    for (const Expected& m : t3hs_test::Models()) {
        SCOPED_TRACE(m.model->code);
        Channel c(m, 0);
        c.device.image().SetU8(c.at + 30, 25);
        c.device.image().Set<uint16_t>(c.at + 34, 15);
        const cfg::PageView view = c.page.View();
        EXPECT_EQ(view.count(5052) == 1, !m.t9hs);
        if (!m.t9hs) {
            EXPECT_FALSE(view.at(5052).visible);
            EXPECT_FALSE(view.at(5053).visible);
        }
        // These four entries change the signal, the name, the view range and the precision in the
        // same record, so each could disturb bytes 30 and 34.
        c.SetTypeAndSignal(1, 2);
        c.page.Edit(5148, "Feed");
        c.page.Edit(5047, "5");
        c.page.Select(5004, 1);
        EXPECT_EQ(c.U8(30), 25);
        EXPECT_EQ(c.device.image().Get<uint16_t>(c.at + 34), 15);
        // Copy and paste carry them along, the target's byte 26 kept.
        c.page.Press(5057);
        c.page.SelectChannel(1);
        // c.at + 48 is channel 1's record. The mark has to be set before the paste, or a copy of
        // the whole record could not be told from one that spares byte 26.
        c.device.image().SetU8(c.at + 48 + 26, 0x5A);
        c.page.Press(5058);
        EXPECT_EQ(c.device.image().U8(c.at + 48 + 30), 25);
        EXPECT_EQ(c.device.image().Get<uint16_t>(c.at + 48 + 34), 15);
        EXPECT_EQ(c.device.image().U8(c.at + 48 + 26), 0x5A);
        // The name shows that the paste really took place, without which the kept byte 26 would
        // prove nothing.
        EXPECT_EQ(c.device.image().Text(c.at + 48, 16), "Feed");
    }
}

}  // namespace
