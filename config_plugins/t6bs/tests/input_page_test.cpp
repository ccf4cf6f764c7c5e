// The input page's rules and its calibration dialog without widgets: the
// signal table's ranges, units and precision with what they do to the stored
// values and the calibration points, k's decimals, the clamped tenths, copy
// and paste, and what a record outside the tables shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "input_record.h"
#include "layout.h"
#include "pages.h"
#include "t6bs_models.h"
#include "t6bs_places.h"
#include "t6bs_texts.h"

namespace {

using namespace t6bs;
using namespace t6bs_test;
using namespace tseries;
namespace in = tseries::input;
namespace cal = tseries::calibration;

// Positions in the channel types' signal lists.
constexpr int kTc = 4, kVacuumType = 6;
constexpr int kK = 3, kB = 2, kOneToFiveV = 2;  // K and B of the TC list, 1-5V of the vacuum list

// The fixture for the page tests: a device holding its default records, plus helpers that reach
// straight into the image. A test can then set up a state the page itself would refuse, and can
// check the stored integers and not just the text the page shows.
class InputPageTest : public testing::Test {
protected:
    // The default argument lets plain tests build the fixture without naming a model, and a
    // derived fixture passes another one. The defaults written here are what many expectations
    // rest on, such as k = 100 and the tag "Channel1".
    explicit InputPageTest(const tseries::Model& model = kT6BS776) : device(model, EnglishTexts()) {
        device.InitDefault();
    }
    tseries::Image& image() { return device.image(); }
    // Channels count from zero here, so channel 0 is the one shown as "Channel01". The address is
    // the block's start, plus whole records, plus the field's offset in the record.
    int16_t Input(int channel, std::size_t at) { return image().Get<int16_t>(kInputAt + kInputBytes * channel + at); }
    uint8_t InputByte(int channel, std::size_t at) { return image().U8(kInputAt + kInputBytes * channel + at); }
    void SetInputByte(int channel, std::size_t at, uint8_t value) {
        image().SetU8(kInputAt + kInputBytes * channel + at, value);
    }
    // Start of a channel's calibration record. Its first byte is the section count; the measured
    // and calibrated points follow as 16-bit values.
    std::size_t Cali(int channel) { return kCalibrationAt + kCalibrationBytes * channel; }
    // Copies the whole image, so comparing two copies shows that a refused entry wrote nothing
    // anywhere, not merely that the tested field stayed.
    std::vector<uint8_t> Bytes() { return {image().All().begin(), image().All().end()}; }

    tseries::Device device;
};

// The ranges are stored integers whose decimal point comes from the precision: -2000 at precision
// 1 stands for -200.0.
struct SignalCase {
    const char* what;
    int channelType, signal;
    const char* unit;
    int16_t signalLow, signalHigh, viewLow, viewHigh;
    int precision;
};

TEST_F(InputPageTest, ASignalTypeTakesItsRangesByChannelTypeAndUnit) {
    // For the thermocouple the signal and view ranges are equal and follow the unit: 1372.0 °C is
    // 1372.0 * 1.8 + 32 = 2501.6 °F, stored as 25016. The electrical signals keep a signal range
    // apart from the view range, and 10000 at precision 2 reads 100.00.
    const SignalCase cases[] = {
        {"TC K in Celsius", kTc, kK, "\u2103", -2000, 13720, -2000, 13720, 1},
        {"TC K in Fahrenheit", kTc, kK, "\uff26", -3280, 25016, -3280, 25016, 1},
        {"Vacuum 1-5V", kVacuumType, kOneToFiveV, "%", 1000, 5000, 0, 999, 2},
        {"Current 4-20mA", 0, 0, "%", 4000, 20000, 0, 10000, 2},
    };
    for (const SignalCase& c : cases) {
        InputPage page(device);
        // The unit goes directly into the record, before the signal is picked, because the pick
        // derives its range from the stored unit. The channel type must also come first: a signal
        // is only a position in that type's list.
        image().SetText(kInputAt + in::kUnit, kT6BS776.layout->input.unitBytes, 8, c.unit);
        EXPECT_EQ(page.SelectChannelType(c.channelType).message, "") << c.what;
        EXPECT_EQ(page.SelectSignal(c.signal).message, "") << c.what;
        EXPECT_EQ(Input(0, in::kSignalLow), c.signalLow) << c.what;
        EXPECT_EQ(Input(0, in::kSignalHigh), c.signalHigh) << c.what;
        EXPECT_EQ(Input(0, in::kViewLow), c.viewLow) << c.what;
        EXPECT_EQ(Input(0, in::kViewHigh), c.viewHigh) << c.what;
        EXPECT_EQ(InputByte(0, in::kPrecision), c.precision) << c.what;
        // k = 1 in its decimals (two by default), b = 0.
        EXPECT_EQ(Input(0, in::kK), 100) << c.what;
        EXPECT_EQ(Input(0, in::kB), 0) << c.what;
    }
}

// The upper end of B is 1820.0 °C, so in Fahrenheit it would be stored as 33080 tenths, above the
// 32767 a signed 16-bit value holds. The pick is refused as a whole, with no clamped range and no
// half-changed record.
TEST_F(InputPageTest, AFahrenheitRangeBeyondSixteenBitsIsRefused) {
    InputPage page(device);
    ASSERT_EQ(page.SelectChannelType(kTc).message, "");
    image().SetText(kInputAt + in::kUnit, kT6BS776.layout->input.unitBytes, 8, "\uff26");
    const std::vector<uint8_t> before = Bytes();
    // B reaches 3308.0 °F.
    EXPECT_NE(page.SelectSignal(kB).message, "");
    EXPECT_EQ(Bytes(), before);
}

TEST_F(InputPageTest, TheUnitRederivesSensorRangesOnlyWhenItChanges) {
    InputPage page(device);
    ASSERT_EQ(page.SelectChannelType(kTc).message, "");
    ASSERT_EQ(page.SelectSignal(kK).message, "");
    EXPECT_EQ(page.Edit(5133, "\uff26").message, "");
    EXPECT_EQ(Input(0, in::kViewHigh), 25016);
    EXPECT_EQ(Input(0, in::kSignalLow), -3280);
    // The unit box finds the typed text in its list and selects that entry, as if it had been
    // picked.
    EXPECT_EQ(page.View().at(5133).selection, 8);
    // The same unit again changes nothing, also not a range set by hand.
    ASSERT_EQ(page.Edit(5048, "2000.0").message, "");
    EXPECT_EQ(page.Edit(5133, "\uff26").message, "");
    EXPECT_EQ(Input(0, in::kViewHigh), 20000);
    // Back to Celsius.
    EXPECT_EQ(page.Edit(5133, "\u2103").message, "");
    // The range comes afresh from the signal table and is not converted from the stored one, so
    // the 2000.0 set by hand is gone.
    EXPECT_EQ(Input(0, in::kViewHigh), 13720);
    // B in Fahrenheit does not fit: the unit stays Celsius.
    ASSERT_EQ(page.SelectSignal(kB).message, "");
    EXPECT_NE(page.Edit(5133, "\uff26").message, "");
    EXPECT_EQ(page.View().at(5133).text, "\u2103");
    // 18200 is B's Celsius range from the pick above: the refused unit leaves the range alone as
    // well as the text.
    EXPECT_EQ(Input(0, in::kViewHigh), 18200);
}

// The default channel type is no temperature sensor, so a new unit is only a new label here. Going
// to precision 1 first makes the record differ from its defaults; a unit change that derived
// ranges again would show up in the 1000.
TEST_F(InputPageTest, AUnitOfAnotherChannelTypeKeepsPrecisionAndValues) {
    InputPage page(device);
    ASSERT_EQ(page.SelectPrecision(1).message, "");
    EXPECT_EQ(Input(0, in::kViewHigh), 1000);  // 100.0
    EXPECT_EQ(page.Edit(5133, "kPa").message, "");
    EXPECT_EQ(InputByte(0, in::kPrecision), 1);
    EXPECT_EQ(Input(0, in::kViewHigh), 1000);
    EXPECT_EQ(page.View().at(5048).text, "100.0");
}

TEST_F(InputPageTest, PrecisionRescalesValuesAndCalibrationOrRefuses) {
    // Each row gives the record before and after a change of precision. Going from 2 to 0 divides
    // by 100 and cuts toward zero: -150, or -1.50, becomes -1, and 1234 becomes 12. When a single
    // value would overflow, nothing changes, not even the values that would fit.
    const struct {
        int from, to;
        int16_t viewHigh, b, point;
        bool taken;
        int16_t viewHighAfter, bAfter, pointAfter;
    } cases[] = {
        {2, 0, 10000, -150, 1234, true, 100, -1, 12},
        {0, 1, 100, 5, 300, true, 1000, 50, 3000},
        {2, 3, 10000, 0, 0, false, 10000, 0, 0},        // 100.000 needs 100000
        {1, 2, 1000, 0, 30000, false, 1000, 0, 30000},  // the calibration point would not fit
    };
    for (const auto& c : cases) {
        InputPage page(device);
        SetInputByte(0, in::kPrecision, static_cast<uint8_t>(c.from));
        image().Set<int16_t>(kInputAt + in::kViewHigh, c.viewHigh);
        image().Set<int16_t>(kInputAt + in::kB, c.b);
        // Twenty bytes in means ten 16-bit points further on, so the rescaling has to reach beyond
        // the first point. The section count is still at its default, so points count even while
        // the dialog shows them disabled.
        image().Set<int16_t>(Cali(0) + cal::kCalibrated + 20, c.point);
        EXPECT_EQ(page.SelectPrecision(c.to).message.empty(), c.taken) << c.from << "->" << c.to;
        EXPECT_EQ(InputByte(0, in::kPrecision), c.taken ? c.to : c.from);
        EXPECT_EQ(Input(0, in::kViewHigh), c.viewHighAfter);
        EXPECT_EQ(Input(0, in::kB), c.bAfter);
        EXPECT_EQ(image().Get<int16_t>(Cali(0) + cal::kCalibrated + 20), c.pointAfter);
    }
}

TEST_F(InputPageTest, KKeepsItsFractionDigitsAsFarAsSixteenBitsAllow) {
    // k takes as many decimals as were typed, at most four, and gives some up until the number
    // fits 16 bits. 4.00000 would be 40000 at four decimals, so it is stored as 4000 at three.
    // Surplus digits are cut, not rounded: 3.27675 gives 32767, where rounding up would overflow.
    // 40000 does not fit even without decimals and is refused.
    const struct {
        const char* typed;
        bool taken;
        int decimals;
        int16_t k;
    } cases[] = {
        {"1.25", true, 2, 125},       {"2", true, 0, 2},          {"1.5e2", true, 1, 1500},
        {"1.000000", true, 4, 10000}, {"4.00000", true, 3, 4000}, {"-3.2767", true, 4, -32767},
        {"400", true, 0, 400},        {"40000", false, 0, 0},     {"3.27675", true, 4, 32767},
    };
    InputPage page(device);
    for (const auto& c : cases) {
        // Taken anew for every row, since the rows taken earlier have already changed k.
        const std::vector<uint8_t> before = Bytes();
        EXPECT_EQ(page.Edit(5049, c.typed).message.empty(), c.taken) << c.typed;
        if (c.taken) {
            EXPECT_EQ(InputByte(0, kT6BS776.layout->input.kDecimalsAt), c.decimals) << c.typed;
            EXPECT_EQ(Input(0, in::kK), c.k) << c.typed;
        } else {
            EXPECT_EQ(Bytes(), before) << c.typed;
        }
    }
}

TEST_F(InputPageTest, FilterAndCutAreHeldToTheirRangeInTenths) {
    // Entries out of range are clamped without a message: 12 becomes 9.9, stored as 99, and -1
    // becomes 0. Digits beyond the tenths are cut, so 0.35 is stored as 3.
    const struct {
        int id;
        const char* typed;
        int stored;
    } cases[] = {{5052, "12", 99}, {5052, "-1", 0}, {5052, "9.9", 99}, {5053, "0.35", 3}, {5053, "10", 99}};
    InputPage page(device);
    for (const auto& c : cases) {
        EXPECT_EQ(page.Edit(c.id, c.typed).message, "");
        // The filter is a single byte and the cut a 16-bit value, so each is read at its own
        // width.
        const int stored = c.id == 5052 ? InputByte(0, in::kFilter) : image().Get<uint16_t>(kInputAt + in::kCut);
        EXPECT_EQ(stored, c.stored) << c.typed;
    }
}

TEST_F(InputPageTest, PasteKeepsTheInstrumentsByteAndRescalesTheCalibration) {
    InputPage page(device);
    (void)page.View();  // the first showing keeps channel 1 for a paste before any copy
    // The tag changes after the first showing. The paste must still bring "Channel1", which proves
    // that it uses the kept copy and not the current record.
    image().SetText(kInputAt + in::kTag, in::kTagField, 15, "changed");
    SetInputByte(1, in::kDevByte, 0x5A);
    ASSERT_EQ(page.SelectChannel(1).message, "");
    EXPECT_EQ(page.Paste().message, "");
    EXPECT_EQ(page.View().at(5148).text, "Channel1");
    // This byte belongs to the channel pasted into, so the paste carries over the rest of the
    // record around it.
    EXPECT_EQ(InputByte(1, in::kDevByte), 0x5A);

    // Channel 3 at precision 1 with a calibration point 12.5; channel 1's record has precision 2.
    ASSERT_EQ(page.SelectChannel(0).message, "");
    ASSERT_EQ(page.Copy().message, "");
    SetInputByte(2, in::kPrecision, 1);
    image().Set<int16_t>(Cali(2) + cal::kMeasured, 125);
    ASSERT_EQ(page.SelectChannel(2).message, "");
    EXPECT_EQ(page.Paste().message, "");
    EXPECT_EQ(InputByte(2, in::kPrecision), 2);
    // The paste raises channel 3's precision from 1 to 2, and its own point is rescaled from 125
    // to 1250, still 12.5. Without that the same integer would read 1.25.
    EXPECT_EQ(image().Get<int16_t>(Cali(2) + cal::kMeasured), 1250);
}

TEST_F(InputPageTest, DisablingAChannelLeavesOnlyNavigationAndItsButtons) {
    InputPage page(device);
    const std::vector<uint8_t> before = Bytes();
    EXPECT_EQ(page.Select(5056, 1).message, "");
    const cfg::PageView view = page.View();
    for (int id : {5148, 5133, 5136, 5138, 5004, 5045, 5046, 5047, 5048, 5049, 5050, 5140, 5052, 5053})
        EXPECT_FALSE(view.at(id).enabled) << id;
    for (int id : {5032, 5055, 5054, 5056, 5057, 5058, 5059}) EXPECT_TRUE(view.at(id).enabled) << id;
    std::vector<uint8_t> after = Bytes();
    // With the disabled flag set back, the image must equal the earlier one: disabling changes
    // that one byte and keeps the channel's settings.
    after[kInputAt + in::kDisabled] = 0;
    EXPECT_EQ(after, before);
    // An entry into a disabled control is ignored silently: no message comes back, and k keeps its
    // default of 100.
    EXPECT_EQ(page.Edit(5049, "3").message, "");
    EXPECT_EQ(Input(0, in::kK), 100);
}

TEST_F(InputPageTest, TheChannelListEndsAtTheLastChannel) {
    InputPage page(device);
    const cfg::PageView view = page.View();
    EXPECT_EQ(view.at(5032).items.front(), "Channel01");
    EXPECT_EQ(view.at(5032).items.size(), static_cast<std::size_t>(device.ChannelCount()));
    const int last = device.ChannelCount() - 1;
    ASSERT_EQ(page.SelectChannel(last).message, "");
    // Going forward from the last channel stays there without a message; it neither wraps to the
    // first channel nor reports an error.
    EXPECT_EQ(page.Press(5054).message, "");
    EXPECT_EQ(page.Channel(), last);
    EXPECT_EQ(page.Press(5055).message, "");
    EXPECT_EQ(page.Channel(), last - 1);
}

TEST_F(InputPageTest, ValuesOutsideTheTablesShowNoSelection) {
    InputPage page(device);
    SetInputByte(0, in::kPrecision, 9);
    cfg::PageView view = page.View();
    EXPECT_EQ(view.at(5004).selection, -1);
    // With a precision outside the table there is no telling where the decimal point belongs, so
    // these number fields are closed to entries.
    EXPECT_FALSE(view.at(5047).enabled);
    EXPECT_FALSE(view.at(5050).enabled);
    SetInputByte(0, in::kChannelType, 200);
    SetInputByte(0, in::kSignalType, 250);
    view = page.View();
    EXPECT_EQ(view.at(5136).selection, -1);
    EXPECT_TRUE(view.at(5138).items.empty());
    EXPECT_TRUE(view.at(5004).items.empty());
    EXPECT_FALSE(view.at(5045).enabled);
    // Picking a channel type makes the record whole again.
    EXPECT_EQ(page.SelectChannelType(1).message, "");
    view = page.View();
    // Picking the type alone sets a valid signal and precision again: the first signal of the new
    // list, and precision 2 in place of the stray 9.
    EXPECT_EQ(view.at(5136).selection, 1);
    EXPECT_EQ(view.at(5138).selection, 0);
    EXPECT_EQ(view.at(5004).selection, 2);
}

TEST_F(InputPageTest, TagsAreCutAtTheirGenerationsLimit) {
    InputPage page(device);
    EXPECT_EQ(page.Edit(5148, "ABCDEFGHIJKLMNOPQ").message, "");
    EXPECT_EQ(page.View().at(5148).text, "ABCDEFGHIJKLMNO");
}

// The same fixture on the older model, whose records have other field limits and fewer choices.
class OldInputPage : public InputPageTest {
protected:
    OldInputPage() : InputPageTest(kT6BS778) {}
};

TEST_F(OldInputPage, TheUnitStopsBeforeTheKDecimalsAndDigitalIsMissing) {
    InputPage page(device);
    EXPECT_EQ(page.Edit(5148, "ABCDEFGHIJKLMNOPQ").message, "");
    EXPECT_EQ(page.View().at(5148).text, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(page.Edit(5133, "abcdefghijk").message, "");
    EXPECT_EQ(page.View().at(5133).text, "abcdefghi");
    // Eleven letters were typed and nine kept. The decimals byte still holds its default 2, so the
    // long unit did not run over it; the k entry below then checks the opposite direction.
    EXPECT_EQ(InputByte(0, kT6BS778.layout->input.kDecimalsAt), 2);
    EXPECT_EQ(page.Edit(5049, "1.5").message, "");
    EXPECT_EQ(page.View().at(5133).text, "abcdefghi");
    EXPECT_EQ(page.View().at(5136).items.size(), 10u);
    EXPECT_EQ(page.View().at(5136).items.back(), "Simulate");
    EXPECT_EQ(page.View().count(5059), 0u);
}

// The calibration dialog, as the page hands it over.
class CalibrationTest : public InputPageTest {
protected:
    // Presses the page's correction button with a runner that keeps the dialog instead of showing
    // it, so the test owns it and drives it directly. The result is null if the page hands over no
    // dialog, which is why callers check it first. Each call sets a new runner, so a test that
    // reopens the dialog comes through here again.
    std::unique_ptr<tseries::CalibrationDialog> Open(InputPage& page) {
        std::unique_ptr<tseries::CalibrationDialog> dialog;
        page.SetDialogRunner([&](std::unique_ptr<tseries::CalibrationDialog> shown) { dialog = std::move(shown); });
        EXPECT_EQ(page.Correct().message, "");
        return dialog;
    }
};

TEST_F(CalibrationTest, PointsAreTakenInsideTheirRangeAtTheChannelsPrecision) {
    // The limits are the stored integers -9999 and 30000 at every precision; only their text moves
    // the decimal point, as in 300.00 or 30.000. The message is compared letter for letter.
    const struct {
        int precision;
        const char* typed;
        bool taken;
        int16_t stored;
        const char* message;
    } cases[] = {
        {2, "300.00", true, 30000, ""},
        {2, "300.01", false, 0, "Data over range, plsease set in -99.99 - 300.00!"},
        {2, "-99.99", true, -9999, ""},
        {0, "-9999", true, -9999, ""},
        {0, "-10000", false, 0, "Data over range, plsease set in -9999 - 30000!"},
        {3, "30.000", true, 30000, ""},
        {3, "30.001", false, 0, "Data over range, plsease set in -9.999 - 30.000!"},
    };
    for (const auto& c : cases) {
        InputPage page(device);
        SetInputByte(0, in::kPrecision, static_cast<uint8_t>(c.precision));
        // The rows share one device, so the point is cleared first; otherwise a refused row would
        // find the value stored by the row before it.
        image().Set<int16_t>(Cali(0) + cal::kMeasured + 2, 0);
        auto dialog = Open(page);
        ASSERT_NE(dialog, nullptr);
        // One section spans points 0 and 1, so this enables the point edited below.
        ASSERT_EQ(dialog->Select(tseries::CalibrationDialog::kSectionId, 1).message, "");
        EXPECT_EQ(dialog->Edit(tseries::CalibrationDialog::MeasuredId(1), c.typed).message, c.message) << c.typed;
        // Entries reach the image only through Accept. After a refused entry it still succeeds and
        // writes the point's old value.
        EXPECT_EQ(dialog->Accept().message, "");
        EXPECT_EQ(image().Get<int16_t>(Cali(0) + cal::kMeasured + 2), c.stored) << c.typed;
    }
}

TEST_F(CalibrationTest, TheSectionCountEnablesItsPointsAndCancelKeepsTheRecord) {
    InputPage page(device);
    auto dialog = Open(page);
    ASSERT_NE(dialog, nullptr);
    cfg::PageView view = dialog->View();
    EXPECT_EQ(view.at(tseries::CalibrationDialog::kSectionId).items.front(), "Close");
    EXPECT_EQ(view.at(5228 + 10).text, "Point 11");
    for (int i = 0; i < cal::kPoints; ++i) EXPECT_FALSE(view.at(tseries::CalibrationDialog::MeasuredId(i)).enabled);
    ASSERT_EQ(dialog->Select(tseries::CalibrationDialog::kSectionId, 3).message, "");
    view = dialog->View();
    for (int i = 0; i < cal::kPoints; ++i) {
        // Sections lie between points, so a count of 3 needs the four points 0 to 3. A count of
        // zero is "Close" and enables none, not even point 0.
        EXPECT_EQ(view.at(tseries::CalibrationDialog::MeasuredId(i)).enabled, i <= 3) << i;
        EXPECT_EQ(view.at(tseries::CalibrationDialog::CalibratedId(i)).enabled, i <= 3) << i;
    }
    EXPECT_EQ(dialog->Edit(tseries::CalibrationDialog::CalibratedId(2), "12.5").message, "");
    const std::vector<uint8_t> before = Bytes();
    dialog.reset();  // cancelled
    EXPECT_EQ(Bytes(), before);

    // A count from the image beyond ten selects nothing and enables no point.
    image().SetU8(Cali(0), 11);
    // A new dialog reads its section count from the image again, so it meets the 11 written above.
    dialog = Open(page);
    view = dialog->View();
    EXPECT_EQ(view.at(tseries::CalibrationDialog::kSectionId).selection, -1);
    EXPECT_FALSE(view.at(tseries::CalibrationDialog::MeasuredId(0)).enabled);
}

}  // namespace
