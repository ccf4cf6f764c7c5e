// The math page's logic over a K04T77x image: actions with the bytes and the
// changed mark they leave, what the page shows, and its three dialogs driven
// through their logic (section counts and rows, the gas sum's tolerance, the
// oil table).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "math_block.h"
#include "math_dialogs.h"
#include "math_ids.h"
#include "math_page.h"
#include "platform/byte_order.h"
#include "test_image.h"
#include "texts.h"

namespace k04t77x {
namespace {

namespace ids = k04::math::ids;
namespace m = k04::math;
using k04::math::MathPage;
using testing_images::MakeImage;
using testing_images::View;

// Four inputs numbered 101 to 104 stand behind the math slots. `slots` decides both how many
// headers are filled in and the stored count, while the remaining bytes stay as the image was
// created; the tests read them as zero, so any other value is the page's doing.
std::unique_ptr<K04T77xImage> MathImage(int slots = 2) {
    auto image = MakeImage({0, 0, 1, 2});
    for (int s = 0; s < slots; ++s)
        testing_images::SetHeader(*reinterpret_cast<BlockHeader*>(image->math[s].head), 824, 18);
    // The page goes by this count and not by the bytes: with 0 the slot memory is still there,
    // which lets a test check that nothing was written into it.
    image->mathCount.set(static_cast<std::uint32_t>(slots));
    return image;
}

// Offsets used on this span count from the first byte of the block, header included. It points
// into the image, so a write through it reaches the image at once but sets no changed mark; the
// image has to outlive it.
std::span<std::uint8_t> Slot(K04T77xImage& image, int s) { return {image.math[s].head, 824}; }
int U16(std::span<const std::uint8_t> b, std::size_t at) { return platform::LoadLe<std::uint16_t>(b.data() + at); }
// Gives the stored integer without its decimals: 7.5 held with one decimal reads as 75.
std::int64_t Read(std::span<const std::uint8_t> b, const cfg::Field& f) { return cfg::ReadInteger(b, f); }

// A channel doing flow compensation, an orifice on saturated steam.
void EnableFlow(MathPage& page) {
    // Function 1 comes first because a disabled channel does not take its texts. These selections
    // already set the slot's changed mark, so a test that wants to see a later mark has to clear
    // it in between.
    page.Select(ids::kFunction, 1);
    page.Select(ids::kModel, m::kFlow);
}

// One row of the action table: `act` works only through the page's public calls, and `holds` then
// looks at the raw bytes of slot 0.
struct Case {
    const char* name;
    std::function<void(MathPage&)> act;
    std::function<bool(std::span<const std::uint8_t>)> holds;
    // Covers the whole of `act`, not its last step: a case whose final edit is refused still
    // expects true when the selections before it wrote something.
    bool marked;
};

TEST(MathPage, ActionsWriteTheirFieldsAndMarks) {
    const Case cases[] = {
        {"viewing writes nothing", [](MathPage& p) { p.View(); }, [](auto b) { return b[56] == 0; }, false},
        {"scale low brings its decimals to the high end",
         [](MathPage& p) {
             // The high end is entered first as a whole number. Typing 7.5 then raises the common
             // decimals at offset 104 to 1, so the low end is stored as 75 and the untouched high
             // end has to become 1000 to go on meaning 100.
             p.Select(ids::kFunction, 1);
             p.Edit(ids::kScaleHigh, "100");
             p.Edit(ids::kScaleLow, "7.5");
         },
         [](auto b) { return Read(b, m::kScaleLow) == 75 && Read(b, m::kScaleHigh) == 1000 && U16(b, 104) == 1; },
         true},
        {"disabled channel takes no tag", [](MathPage& p) { p.Edit(ids::kTag, "FQ"); },
         [](auto b) { return b[8] == 0; }, false},
        {"water heat unit writes the unit text",
         [](MathPage& p) {
             // Row 2 of the unit list must end up in two places, as the code 2 at byte 790 and as
             // the text GJ/h; one without the other would leave them disagreeing.
             p.Select(ids::kFunction, 1);
             p.Select(ids::kModel, m::kWaterHeat);
             p.Select(ids::kWaterUnit, 2);
         },
         [](auto b) { return b[790] == 2 && m::MathBlockView(b).Text(m::kUnit) == "GJ/h"; }, true},
        {"steam unit leaves the flow loop",
         [](MathPage& p) {
             // The flow loop is set to 3 first so that byte 788 has something to lose when the
             // steam unit writes byte 790.
             p.Select(ids::kFunction, 1);
             p.Select(ids::kModel, m::kSteamHeat);
             p.Select(ids::kFlowLoop, 3);
             p.Select(ids::kSteamUnit, 1);
         },
         [](auto b) { return b[788] == 3 && b[790] == 1 && m::MathBlockView(b).Text(m::kUnit) == "MJ/h"; }, true},
        {"a sub-zero design temperature",
         [](MathPage& p) {
             // Device type and model are needed here because the design temperature takes a value
             // only while it is shown. -40.5 is stored as -405 with its one decimal kept in byte
             // 152.
             EnableFlow(p);
             p.Select(ids::kDeviceType, m::kDiffP);
             p.Select(ids::kDiffPModel, 1);
             p.Edit(ids::kDesignT, "-40.5");
         },
         [](auto b) { return Read(b, m::kDesignTemperature) == -405 && b[152] == 1; }, true},
        {"hidden design temperature takes nothing",
         [](MathPage& p) {
             // Without the device type and model of the case above the field is hidden, so the 20
             // is dropped. The expected mark comes from the selections in `EnableFlow`, not from
             // this edit.
             EnableFlow(p);
             p.Edit(ids::kDesignT, "20");
         },
         [](auto b) { return Read(b, m::kDesignTemperature) == 0; }, true},
        {"humidity of four edits is one field",
         [](MathPage& p) {
             // The edit has a control number for the general gas, but the value lands in the field
             // at 472, with two decimals: 12.3 is stored as 1230.
             EnableFlow(p);
             p.Select(ids::kMedium, m::kGeneralGas);
             p.Edit(ids::kGeneralHumidity, "12.3");
         },
         [](auto b) { return U16(b, 472) == 1230; }, true},
        {"fill 500 % is the top",
         [](MathPage& p) {
             // Both sides of the limit, on two fields: 500.01 is refused and leaves 0 at offset
             // 772, while 500 is taken and stored with two decimals as 50000.
             EnableFlow(p);
             p.Edit(ids::kOverRangeFill, "500.01");
             p.Edit(ids::kPowerFailureFill, "500");
         },
         [](auto b) { return U16(b, 772) == 0 && U16(b, 768) == 50000; }, true},
        {"interval outside 1..999 refused",
         [](MathPage& p) {
             // A valid 60 goes in first, so the refusal of 1000 shows as the 60 still standing
             // rather than as an empty field.
             p.Select(ids::kFunction, 1);
             p.Select(ids::kModel, m::kF0);
             p.Edit(ids::kInterval, "60");
             p.Edit(ids::kInterval, "1000");
         },
         [](auto b) { return platform::LoadLe<std::uint32_t>(b.data() + 816) == 60; }, true},
        {"T0 as a single",
         [](MathPage& p) {
             p.Select(ids::kFunction, 1);
             p.Select(ids::kModel, m::kF0);
             p.Edit(ids::kT0, "121.1");
         },
         // A float keeps the number typed: the bias steers only fixed-point truncation.
         [](auto b) { return platform::LoadLe<float>(b.data() + 808) == 121.1f; }, true},
        {"flow unit writes the unit text",
         [](MathPage& p) {
             EnableFlow(p);
             p.Select(ids::kFlowUnit, 5);
         },
         [](auto b) { return b[742] == 5 && m::MathBlockView(b).Text(m::kUnit) == "Nm3/h"; }, true},
    };
    // A new image and page for each case keep the cases independent of their order. The page works
    // on the image's own bytes, so the image is declared first and outlives it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = MathImage();
        MathPage page(View(*image), k04::EnglishTexts());
        c.act(page);
        EXPECT_TRUE(c.holds(Slot(*image, 0)));
        EXPECT_EQ(image->mathChanged[0].get(), c.marked ? 1u : 0u);
        // No case moves to the second slot, so a mark here would mean the page marked the wrong
        // one.
        EXPECT_EQ(image->mathChanged[1].get(), 0u);
    }
}

TEST(MathPage, ShowsTheLayoutOfTheStoredCodes) {
    auto image = MathImage();
    MathPage page(View(*image), k04::EnglishTexts());
    auto view = page.View();
    EXPECT_EQ(view[ids::kChannel].items, (std::vector<std::string>{"Channel V001", "Channel V002"}));
    EXPECT_FALSE(view[ids::kTag].enabled);
    EXPECT_FALSE(view[ids::kDeviceType].visible);

    EnableFlow(page);
    view = page.View();
    EXPECT_TRUE(view[ids::kDeviceType].visible);
    // With flow compensation the unit text is written by the flow unit choice, so it cannot be
    // typed; the difference model at the end of this test frees it again.
    EXPECT_FALSE(view[ids::kUnit].enabled);
    EXPECT_TRUE(view[ids::kCommonFlow].visible);
    EXPECT_FALSE(view[ids::kTubeCoefficient].visible);
    // An edit's unit text has the edit's own number plus `kUnitText`, and the two must appear and
    // disappear together.
    EXPECT_FALSE(view[m::text::kUnitText + ids::kTubeCoefficient].visible);
    EXPECT_EQ(view[ids::kFlowChannel].items, (std::vector<std::string>{"0101", "0102", "0103", "0104"}));
    EXPECT_EQ(view[ids::kSubType].items[1], "Corner orifice");

    // The tube material is chosen before the device type goes to mass and back, so the coefficient
    // shows afterwards only if the choice outlived a type that was left again.
    page.Select(ids::kTube, m::kUserDefinedMaterial);
    page.Select(ids::kDeviceType, m::kMass);
    page.Select(ids::kDeviceType, m::kOrifice);
    view = page.View();
    EXPECT_TRUE(view[ids::kTubeCoefficient].visible);
    EXPECT_TRUE(view[m::text::kUnitText + ids::kTubeCoefficient].visible);

    page.Select(ids::kDeviceType, m::kMass);
    view = page.View();
    EXPECT_FALSE(view[ids::kTemperatureChannel].visible);
    EXPECT_TRUE(view[ids::kFlowSignalUnit].items.empty());

    // A channel field past the input list selects nothing.
    Slot(*image, 0)[736] = 9;
    // The byte was changed without the page's knowledge, yet the next view reflects it: the page
    // reads the image anew each time. Index 9 lies past the four inputs.
    EXPECT_EQ(page.View()[ids::kFlowChannel].selection, -1);

    page.Select(ids::kModel, m::kDifference);
    view = page.View();
    EXPECT_EQ(view[ids::kOperandGroup].text, "Difference");
    EXPECT_EQ(view[ids::kFirstLabel].text, "Minuend:");
    EXPECT_TRUE(view[ids::kUnit].enabled);
}

TEST(MathPage, StepsWithinTheHeldSlots) {
    auto image = MathImage(2);
    MathPage page(View(*image), k04::EnglishTexts());
    // Pressed on slot 0 of two this must stay on 0, so the button steps back by one and does not
    // jump to the end.
    page.Press(ids::kLast);
    EXPECT_EQ(page.CurrentSlot(), 0);
    // Two presses with two slots go 0, 1, 1: the page stops at the last slot instead of wrapping
    // round to the first.
    page.Press(ids::kNext);
    page.Press(ids::kNext);
    EXPECT_EQ(page.CurrentSlot(), 1);
    page.Select(ids::kChannel, 0);
    EXPECT_EQ(page.CurrentSlot(), 0);

    auto none = MathImage(0);
    MathPage empty(View(*none), k04::EnglishTexts());
    EXPECT_TRUE(empty.View()[ids::kChannel].items.empty());
    // No slot is held, so there is no current channel to write to. The function code at offset 106
    // must stay 0 although the bytes exist in the image.
    empty.Select(ids::kFunction, 1);
    EXPECT_EQ(U16(Slot(*none, 0), 106), 0);
}

// Opens a setup dialog of a flow channel and hands its logic to `drive`.
void OpenAndDrive(MathPage& page, int button, std::function<void(cfg::IDialogLogic&)> drive) {
    // `drive` runs inside `Press`, so its results can be checked as soon as this function returns;
    // leaving without `Accept` counts as cancelling. The runner holds `drive` by reference and is
    // good for this call only, so open every dialog through here.
    page.SetDialogRunner([&drive](m::MathDialog& dialog) { drive(*dialog.logic); });
    page.Press(button);
}

TEST(MathDialogs, SectionTableCountsAndRows) {
    auto image = MathImage();
    MathPage page(View(*image), k04::EnglishTexts());
    EnableFlow(page);
    page.Select(ids::kDeviceType, m::kVCone);
    // The selections above have marked the slot; clearing the mark makes the 1 expected after the
    // cancelled dialog the dialog's own doing.
    image->mathChanged[0].set(0);
    const auto block = Slot(*image, 0);
    platform::StoreLe(block.data() + 280, std::uint32_t{0x01020300});  // count 0, upper bytes set

    // Cancelled: nothing written, the slot still marked.
    OpenAndDrive(page, ids::kCSetup, [](cfg::IDialogLogic& d) {
        const auto view = d.View();
        // This table offers one to five segments, so row 0 means one segment and the node with
        // index 5 does not exist at all.
        EXPECT_EQ(view.at(ids::kSectionCount).items.size(), 5u);
        EXPECT_EQ(view.at(ids::kSectionCount).selection, 0);
        EXPECT_FALSE(view.at(ids::SectionNode(0)).enabled);  // one segment has no node
        EXPECT_TRUE(view.at(ids::SectionValue(0)).enabled);
        EXPECT_FALSE(view.at(ids::SectionValue(1)).enabled);
        EXPECT_EQ(view.count(ids::SectionNode(5)), 0u);
        d.Select(ids::kSectionCount, 2);
        d.Edit(ids::SectionValue(0), "0.6");
    });
    EXPECT_EQ(image->mathChanged[0].get(), 1u);
    EXPECT_EQ(platform::LoadLe<std::uint32_t>(block.data() + 280), 0x01020300u);
    EXPECT_EQ(Read(block, m::kCTable.Value(0)), 0);

    // OK without a count change writes the count back whole: the upper bytes clear.
    OpenAndDrive(page, ids::kCSetup, [](cfg::IDialogLogic& d) { EXPECT_EQ(d.Accept().message, ""); });
    EXPECT_EQ(platform::LoadLe<std::uint32_t>(block.data() + 280), 0u);

    OpenAndDrive(page, ids::kESetup, [](cfg::IDialogLogic& d) {
        // Row 2 means three segments, so the entries 0 to 2 take values and the stored count
        // becomes 3.
        d.Select(ids::kSectionCount, 2);
        EXPECT_EQ(d.Edit(ids::SectionNode(1), "0.35").message, "");
        EXPECT_NE(d.Edit(ids::SectionValue(2), "-1").message, "");  // below the minimum
        d.Edit(ids::SectionValue(2), "0.998");
        d.Edit(ids::SectionValue(3), "5");  // past the count: disabled
        // Rows past the chosen count stay visible and are only disabled.
        EXPECT_TRUE(d.View().at(ids::SectionNode(9)).visible);
        EXPECT_EQ(d.Accept().message, "");
    });
    EXPECT_EQ(platform::LoadLe<std::uint32_t>(block.data() + 336), 3u);
    // The value goes in as digits plus decimals: 0.35 as 35 with 2, and the 0.998 below as 998.
    EXPECT_EQ(Read(block, m::kETable.Node(1)), 35);
    EXPECT_EQ(block[m::kETable.Node(1).decimalsAt], 2);
    EXPECT_EQ(Read(block, m::kETable.Value(2)), 998);
    EXPECT_EQ(Read(block, m::kETable.Value(3)), 0);

    // The K table of the Fr group: a count past its rows is shown as the last row.
    page.Select(ids::kDeviceType, m::kVortex);
    // Here the count is a single byte. 40 exceeds the table's ten rows, so the dialog shows row 9,
    // and a plain OK writes back 10 instead of keeping the 40.
    block[154] = 40;
    OpenAndDrive(page, ids::kVortexKSetup, [](cfg::IDialogLogic& d) {
        const auto view = d.View();
        EXPECT_EQ(view.at(ids::kSectionCount).selection, 9);
        EXPECT_EQ(view.at(ids::kNodeHeader).text, "Fr(Hz)");
        d.Accept();
    });
    EXPECT_EQ(block[154], 10);
}

TEST(MathDialogs, GasSharesMustAddUpToOneHundred) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> shares;
        bool accepted;
    };
    // The limits are tested to the last decimal: 33.333 + 33.333 + 33.334 makes exactly 100.000
    // and passes, while 90 + 9.999 and 90 + 10.001 miss by one thousandth either way and are
    // refused.
    const Case cases[] = {
        {"all zero", {}, false},
        {"one gas", {{10, "100"}}, true},
        {"99.999", {{10, "90"}, {1, "9.999"}}, false},
        {"100.000 in thirds", {{10, "33.333"}, {11, "33.333"}, {12, "33.334"}}, true},
        {"100.001", {{10, "90"}, {1, "10.001"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = MathImage();
        MathPage page(View(*image), k04::EnglishTexts());
        EnableFlow(page);
        page.Select(ids::kMedium, m::kMixedGas);
        std::string message;
        OpenAndDrive(page, ids::kGasSetup, [&](cfg::IDialogLogic& d) {
            for (const auto& [gas, text] : c.shares) d.Edit(ids::GasEdit(gas), text);
            message = d.Accept().message;
        });
        const auto block = Slot(*image, 0);
        EXPECT_EQ(message.empty(), c.accepted) << message;
        // Every case with shares includes gas 10, so this one field tells whether the dialog wrote
        // its values; the empty case has to leave it at 0.
        EXPECT_EQ(Read(block, m::GasFraction(10)) != 0, c.accepted && !c.shares.empty());
        if (!c.accepted) {
            EXPECT_EQ(message.substr(0, 8), "Gas sum ");
        }
    }
}

TEST(MathDialogs, GasDialogShowsEachShareByItsDecimals) {
    auto image = MathImage();
    MathPage page(View(*image), k04::ChineseTexts());
    EnableFlow(page);
    page.Select(ids::kMedium, m::kArtificialGas);
    const auto block = Slot(*image, 0);
    // 5025 with two decimals is 50.25 and the 50 below has none, so adding the raw integers would
    // be wrong. The dialog must scale each share first: 50.25 + 50 = 100.250.
    platform::StoreLe(block.data() + m::GasFraction(0).offset, std::uint32_t{5025});
    block[m::GasFraction(0).decimalsAt] = 2;
    platform::StoreLe(block.data() + m::GasFraction(10).offset, std::uint32_t{50});
    OpenAndDrive(page, ids::kGasSetup, [](cfg::IDialogLogic& d) {
        auto view = d.View();
        EXPECT_EQ(view.at(ids::GasEdit(0)).text, "50.25");
        EXPECT_EQ(view.at(ids::GasEdit(10)).text, "50");
        EXPECT_EQ(view.at(ids::kGasSumChinese).text, "合计 100.250 %");
        // Digits past the third decimal are cut, not rounded: 12.345 and not 12.346. The sum is
        // now 50.25 + 12.345 = 62.595, hence the message about a total below 100 %.
        d.Edit(ids::GasEdit(10), "12.3456");
        view = d.View();
        EXPECT_EQ(view.at(ids::GasEdit(10)).text, "12.345");
        EXPECT_EQ(d.Accept().message, "输入气体组分合计小于100%，请检查输入参数！");
    });
    EXPECT_EQ(Read(block, m::GasFraction(10)), 50);  // refused: the image keeps its share
}

TEST(MathDialogs, OilTableWritesOnlyOnOk) {
    auto image = MathImage();
    MathPage page(View(*image), k04::EnglishTexts());
    EnableFlow(page);
    page.Select(ids::kMedium, m::kOil);
    const auto block = Slot(*image, 0);
    block[m::GasFraction(0).offset] = 7;  // a gas share the oil dialog must keep
    // Ends without `Accept`, so the entry must not reach the image.
    OpenAndDrive(page, ids::kOilSetup, [](cfg::IDialogLogic& d) { d.Edit(ids::OilTemperature(0), "-40.5"); });
    EXPECT_EQ(Read(block, m::OilTemperature(0)), 0);
    OpenAndDrive(page, ids::kOilSetup, [](cfg::IDialogLogic& d) {
        // Good and bad entries are mixed on purpose: a refused edit gives its message and leaves
        // the others alone, and the later OK still succeeds. The view shows -40.5 before anything
        // is written, so the dialog works on values of its own until then.
        EXPECT_EQ(d.Edit(ids::OilTemperature(0), "-40.5").message, "");
        EXPECT_NE(d.Edit(ids::OilTemperature(1), "-1000").message, "");
        EXPECT_EQ(d.Edit(ids::OilTemperature(2), "9999.99").message, "");
        EXPECT_EQ(d.Edit(ids::OilDensity(9), "9999.999").message, "");
        EXPECT_NE(d.Edit(ids::OilHeat(3), "-1").message, "");
        EXPECT_EQ(d.View().at(ids::OilTemperature(0)).text, "-40.5");
        EXPECT_EQ(d.Accept().message, "");
    });
    EXPECT_EQ(Read(block, m::OilTemperature(0)), -405);
    EXPECT_EQ(block[m::OilTemperature(0).decimalsAt], 1);
    // 9999.99 with two decimals; the density below it carries three, so 9999.999 becomes 9999999.
    EXPECT_EQ(Read(block, m::OilTemperature(2)), 999999);
    EXPECT_EQ(Read(block, m::OilDensity(9)), 9999999);
    EXPECT_EQ(block[m::GasFraction(0).offset], 7);
}

}  // namespace
}  // namespace k04t77x
