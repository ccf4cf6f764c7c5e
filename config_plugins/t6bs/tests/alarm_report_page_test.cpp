// The alarm and report pages' rules without widgets: limits keep the decimals
// typed as far as 16 bits allow, hysteresis is never negative, copy and paste
// take the source's current alarms; shift starts are shown as stored, taken
// only in the order of the day, and a shift count from the instrument is held
// to 2 .. 5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout.h"
#include "pages.h"
#include "shift_order.h"
#include "t6bs_models.h"
#include "t6bs_places.h"
#include "t6bs_texts.h"

namespace {

using namespace t6bs;
using namespace t6bs_test;
using namespace tseries;

// Places in the report block and its channel records.
constexpr std::size_t kShiftStart = 45, kShiftCount = 55, kInitial = 8;

// Every test gets a fresh fixture, so each starts from the defaults of a T6BS776 image and no edit
// carries over. The tests drive a page by control id and then check the raw image bytes, which
// ties each control to its place in the record.
class AlarmReport : public testing::Test {
protected:
    AlarmReport() : device(kT6BS776, EnglishTexts()) { device.InitDefault(); }
    tseries::Image& image() { return device.image(); }
    std::size_t Alarm(int channel) { return kAlarmAt + kAlarmBytes * channel; }
    // A copy of the whole image, so comparing two of them also catches a write outside the field
    // under test.
    std::vector<uint8_t> Bytes() { return {image().All().begin(), image().All().end()}; }
    // Writes straight to the image, past the page's order check. Each shift has an hour byte and a
    // minute byte: shift index 2 lies at 45 + 4 = 49 and 50.
    void SetStart(int shift, int hour, int minute) {
        image().SetU8(kReportAt + kShiftStart + 2 * shift, static_cast<uint8_t>(hour));
        image().SetU8(kReportAt + kShiftStart + 2 * shift + 1, static_cast<uint8_t>(minute));
    }
    tseries::Device device;
};

TEST_F(AlarmReport, AlarmLimitsKeepTheirDecimalsAsFarAsTheyFit) {
    // The value must fit a signed 16-bit integer, so decimals are dropped until it does. 1.234567
    // with five decimals would be 123456, so four remain and give 12345. The rest is cut, not
    // rounded: 3276.75 becomes 32767, where rounding up to 32768 would overflow. 40000 does not
    // fit even without decimals and is refused.
    const struct {
        const char* typed;
        bool taken;
        int decimals;
        int16_t value;
    } cases[] = {
        {"12.345", true, 3, 12345}, {"1.234567", true, 4, 12345}, {"5.5000", true, 3, 5500},
        {"40000", false, 0, 0},     {"-3.5", true, 1, -35},       {"3276.75", true, 1, 32767},
    };
    AlarmPage page(device);
    ASSERT_EQ(page.Select(5038, 1).message, "");  // point 2: H
    for (const auto& c : cases) {
        const std::vector<uint8_t> before = Bytes();
        EXPECT_EQ(page.Edit(5018, c.typed).message.empty(), c.taken) << c.typed;
        if (!c.taken) {
            // A refused entry must leave the image as it was, including the decimals byte.
            EXPECT_EQ(Bytes(), before) << c.typed;
            continue;
        }
        // The decimals lie in the head of the channel's alarm record, while the value lies in the
        // point's own 4 bytes: points start at 12, point index 1 is 4 further, and the value is at
        // 2 within it.
        EXPECT_EQ(image().U8(Alarm(0) + 4), c.decimals) << c.typed;
        EXPECT_EQ(image().Get<int16_t>(Alarm(0) + 12 + 4 + 2), c.value) << c.typed;
    }
}

TEST_F(AlarmReport, HysteresisIsStoredInHundredthsAndNeverNegative) {
    AlarmPage page(device);
    EXPECT_EQ(page.Edit(5015, "0.5").message, "");
    EXPECT_EQ(image().Get<int16_t>(Alarm(0) + 10), 50);
    EXPECT_NE(page.Edit(5015, "-0.5").message, "");
    // 400 in hundredths is 40000, above the 32767 a signed 16-bit field can hold, so it is refused
    // and the 50 from before stays.
    EXPECT_NE(page.Edit(5015, "400").message, "");
    EXPECT_EQ(image().Get<int16_t>(Alarm(0) + 10), 50);
}

TEST_F(AlarmReport, APointSwitchedOffKeepsItsValueAndRelay) {
    AlarmPage page(device);
    ASSERT_EQ(page.Select(5038, 1).message, "");
    ASSERT_EQ(page.Edit(5018, "7.5").message, "");
    ASSERT_EQ(page.Select(5039, 3).message, "");
    // Switched off last, after the limit and relay are set, so the checks below show that turning
    // a point off only disables its controls and clears neither.
    ASSERT_EQ(page.Select(5038, 0).message, "");
    const cfg::PageView view = page.View();
    EXPECT_FALSE(view.at(5018).enabled);
    EXPECT_FALSE(view.at(5039).enabled);
    EXPECT_EQ(view.at(5018).text, "7.5");
    EXPECT_EQ(view.at(5039).items.at(3), "R03");
    EXPECT_EQ(image().U8(Alarm(0) + 12 + 4 + 1), 3);
    // Defaults: I and D times 1 s, every point off.
    EXPECT_EQ(view.at(5134).selection, 0);
    EXPECT_EQ(view.at(5134).items.front(), "1s");
    EXPECT_EQ(view.at(5131).items.at(13), "1 Min");
}

// The source is edited after Copy() and before Paste(), and the target must get the edited values.
// Copy therefore has to remember the channel, not a snapshot of its bytes.
TEST_F(AlarmReport, PasteTakesTheSourcesAlarmsAsTheyAreNow) {
    AlarmPage page(device);
    const std::vector<uint8_t> before = Bytes();
    EXPECT_EQ(page.Paste().message, "");  // no source yet
    EXPECT_EQ(Bytes(), before);
    ASSERT_EQ(page.SelectChannel(2).message, "");
    ASSERT_EQ(page.Copy().message, "");
    ASSERT_EQ(page.Select(5036, 2).message, "");
    ASSERT_EQ(page.Edit(5017, "-1.25").message, "");
    ASSERT_EQ(page.SelectChannel(4).message, "");
    ASSERT_EQ(page.Paste().message, "");
    // Compares the 28 bytes of channel index 2, which end where index 3 begins, with those of
    // index 4.
    EXPECT_TRUE(std::equal(image().All().begin() + Alarm(2), image().All().begin() + Alarm(3),
                           image().All().begin() + Alarm(4)));
    EXPECT_EQ(page.View().at(5017).text, "-1.25");
}

TEST_F(AlarmReport, ShiftStartsRiseThroughTheDayFromShiftOne) {
    // Starts are minutes of the day, and the order is judged by the distance from shift 1,
    // wrapping at midnight. For 1200, 360, 600 the distances are 0, 600 and 840, which rise. For
    // 1200, 600, 360 they are 0, 840 and 600, which fall back, so the order is refused.
    const struct {
        std::vector<int> starts;
        bool inOrder;
    } cases[] = {
        {{480, 960, 0}, true},                                // 08:00, 16:00, 00:00
        {{0, 0, 0}, true},                                    // not set yet
        {{480, 960, 480}, true},                              // shift 3 of no length, at the day's end
        {{480, 0, 960}, false},    {{1200, 360, 600}, true},  // 20:00, 06:00, 10:00
        {{1200, 600, 360}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(tseries::ShiftStartsInOrder(c.starts), c.inOrder) << c.starts[1];
}

TEST_F(AlarmReport, ShowingTheReportPageNeverRewritesTheStarts) {
    SetStart(0, 8, 0);
    SetStart(1, 16, 0);
    SetStart(2, 0, 0);
    ReportPage page(device);
    const std::vector<uint8_t> before = Bytes();
    const cfg::PageView view = page.View();
    EXPECT_EQ(Bytes(), before);
    // The three boxes show the start of the shift that follows: 16:00 for shift 2, 00:00 for shift
    // 3, then 08:00 for shift 1 again.
    EXPECT_EQ(view.at(5027).text, "16:00");
    EXPECT_EQ(view.at(5028).text, "00:00");
    EXPECT_EQ(view.at(5029).text, "08:00");
    EXPECT_FALSE(view.at(5027).enabled);
    EXPECT_FALSE(view.at(5030).visible);
    // Shift 2 at 01:00 would start before shift 1's 08:00 comes round: refused.
    EXPECT_EQ(page.SetStart(1, 1, -1).message,
              "The shifts run through the day from the start of shift 1: a shift cannot start before the shift before "
              "it.");
    EXPECT_EQ(Bytes(), before);
    // Counted from 08:00, shift 3 starts after 960 minutes. Hour 20 puts shift 2 at 720 and is
    // taken, while the refused 01:00 would have been at 1020, past shift 3.
    EXPECT_EQ(page.Select(5019, 20).message, "");
    EXPECT_EQ(image().U8(kReportAt + kShiftStart + 2), 20);
}

TEST_F(AlarmReport, AShiftCountFromTheInstrumentIsHeldToTwoToFive) {
    // A count in range selects entry count - 2, so 5 gives 3. One out of range is shown as the
    // nearest limit but selects nothing: 9 shows five shifts with selection -1.
    const struct {
        uint8_t stored;
        int shown;
        int selection;
    } cases[] = {{0, 2, -1}, {2, 2, 0}, {5, 5, 3}, {9, 5, -1}, {255, 5, -1}};
    for (const auto& c : cases) {
        image().SetU8(kReportAt + kShiftCount, c.stored);
        ReportPage page(device);
        const std::vector<uint8_t> before = Bytes();
        const cfg::PageView view = page.View();
        // The limit applies only to what is shown; viewing the page must not write the corrected
        // count back.
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(page.ShiftCount(), c.shown);
        EXPECT_EQ(view.at(5096).selection, c.selection);
        EXPECT_EQ(view.at(5031).visible, c.shown == 5);
        EXPECT_EQ(view.at(5028).visible, true);
    }
}

TEST_F(AlarmReport, ReportTotalsAreFloatsShownWithTheReportPrecision) {
    ReportPage page(device);
    EXPECT_EQ(page.View().at(5004).items, (std::vector<std::string>{"0", "1", "2"}));
    ASSERT_EQ(page.Select(5004, 0).message, "");
    ASSERT_EQ(page.SelectChannel(4).message, "");
    ASSERT_EQ(page.Edit(5033, "12.5").message, "");
    ASSERT_EQ(page.Select(5014, 1).message, "");
    const std::size_t channel = kT6BS776.layout->report.channels.Of(4);
    // The report precision only affects the display. With no decimals the box shows 13, the half
    // rounded up, while the stored float keeps 12.5.
    EXPECT_EQ(image().Get<float>(channel + kInitial), 12.5f);
    EXPECT_EQ(image().U8(channel), 1);
    EXPECT_EQ(page.View().at(5033).text, "13");
    ASSERT_EQ(page.SelectChannel(5).message, "");
    // Channel index 5 still has selection 0, so the choice made at index 4 went into that
    // channel's own record.
    EXPECT_EQ(page.View().at(5014).selection, 0);
    // Shift tags: at most 8 bytes, cut at a whole character.
    ASSERT_EQ(page.Edit(5098, "\u665a\u73ed\u665a\u73ed\u665a").message, "");
    // Four of the five characters fit into 8 bytes, so each takes two bytes; in UTF-8 they would
    // take three each and only two would fit.
    EXPECT_EQ(page.View().at(5098).text, "\u665a\u73ed\u665a\u73ed");
}

}  // namespace
