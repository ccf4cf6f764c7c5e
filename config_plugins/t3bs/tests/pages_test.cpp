// The T3BS pages over every model: each page edits its model's bytes, the
// input page's three variants, the output page's two forms, the system
// page's channel mode, what only some models show, and the description
// page's screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "built_models.h"
#include "pages.h"
#include "t3bs_models.h"
#include "t3bs_places.h"
#include "t3bs_texts.h"
#include "tseries_device.h"
#include "tseries_text_ids.h"

namespace {

using t3bs_test::AllPlaces;
using t3bs_test::Places;
using namespace tseries;

using t3bs_test::PlacesOf;

// The places follow the models the build makes plug-ins of: each has its row.
TEST(T3BSPlaces, EveryBuiltModelHasItsRow) {
    for (const tseries_test::BuiltModel& built : tseries_test::BuiltModels()) {
        const auto rows = std::count_if(AllPlaces().begin(), AllPlaces().end(),
                                        [&](const Places& p) { return p.model == built.model; });
        EXPECT_EQ(rows, 1) << built.model->code << " has one row in t3bs_places.cpp";
    }
    EXPECT_EQ(AllPlaces().size(), tseries_test::BuiltModels().size()) << "a row of a model without plug-ins";
}

struct Fixture {
    explicit Fixture(const Model& model, bool english = true)
        : places(PlacesOf(model)), device(model, english ? t3bs::EnglishTexts() : t3bs::ChineseTexts()) {
        device.InitDefault();
    }
    Image& image() { return device.image(); }
    std::vector<uint8_t> All() { return {image().All().begin(), image().All().end()}; }
    std::size_t Input(int channel) const { return places.input + places.inputBytes * std::size_t(channel); }
    const Places& places;
    Device device;
};

bool Taken(const cfg::Outcome& outcome) { return outcome.message.empty(); }

// One entry on every page of every model lands at the model's own offset.
TEST(T3BSPages, EachPageEditsItsModelsBytes) {
    for (const Places& p : AllPlaces()) {
        SCOPED_TRACE(p.model->code);
        Fixture f(*p.model);
        Image& image = f.image();

        SystemPage system(f.device);
        EXPECT_TRUE(Taken(system.Edit(5001, "2.5")));
        EXPECT_EQ(image.Get<int16_t>(p.system + 16), 25);
        system.Select(5002, 1);
        EXPECT_EQ(image.U8(p.system + 18), 1);

        RecordPage record(f.device);
        record.Select(5154, 5);
        EXPECT_EQ(image.Get<uint16_t>(p.record), 60);

        InputPage input(f.device);
        input.SelectChannel(1);
        EXPECT_TRUE(Taken(input.Edit(5148, "Boiler")));
        EXPECT_EQ(image.Text(f.Input(1), 16), "Boiler");
        EXPECT_TRUE(Taken(input.Edit(5052, "2.5")));
        EXPECT_EQ(image.U8(f.Input(1) + 30), 25);

        OutputPage output(f.device);
        if (p.outputs == 8) {
            output.SelectOutput(7);
            output.Select(5149, 2);
            EXPECT_EQ(image.U8(p.output + 56), 2);
        } else {
            // Output 3 on its row changes only byte 0 of record 2.
            const std::vector<uint8_t> before = f.All();
            output.Select(5062, 3);
            std::vector<uint8_t> after = f.All();
            EXPECT_EQ(after[p.output + 16], 3);
            after[p.output + 16] = before[p.output + 16];
            EXPECT_EQ(after, before);
        }

        AlarmPage alarm(f.device);
        alarm.SelectChannel(2);
        EXPECT_TRUE(Taken(alarm.Edit(5015, "1.999")));
        EXPECT_EQ(image.Get<int16_t>(p.alarm + 56 + 10), 199);
        alarm.Select(5036, 1);
        EXPECT_TRUE(Taken(alarm.Edit(5017, "1.23456")));
        EXPECT_EQ(image.U8(p.alarm + 56 + 3), 4);
        EXPECT_EQ(image.Get<int16_t>(p.alarm + 56 + 14), 12345);

        DisplayPage display(f.device);
        display.SelectGroup(5);
        display.Select(5077, 3);
        EXPECT_EQ(image.U8(p.display + 4 + 28 * 5 + 4), 3);
        display.Select(5090, 7);
        EXPECT_EQ(image.U8(p.display), 7);

        ReportPage report(f.device);
        report.Select(5095, 6);
        EXPECT_EQ(image.U8(p.report + 56), 6);
        report.SelectChannel(15);
        report.Select(5014, 1);
        EXPECT_EQ(image.U8(p.report + 60 + 12 * 15), 1);

        PrintPage print(f.device);
        print.Select(5120, 1);
        print.Select(5122, 5);
        EXPECT_EQ(image.U8(p.print + 1), 1);
        EXPECT_EQ(image.U8(p.print + 4), 5);

        CommPage comm(f.device);
        EXPECT_TRUE(Taken(comm.Edit(5115, "17")));
        EXPECT_EQ(image.U8(p.comm), 17);
        comm.Select(5111, 2);
        EXPECT_EQ(image.U8(p.comm + (p.commBytes == 40 ? 8 : 2)), 2);
        comm.Select(5109, 7);
        EXPECT_EQ(image.Get<uint32_t>(p.comm + 4), 115200u);
        if (p.commBytes == 40) {
            EXPECT_TRUE(Taken(comm.Edit(5116, "10.0.0.7")));
            EXPECT_EQ(image.U8(p.comm + 20), 10);
            EXPECT_EQ(image.U8(p.comm + 23), 7);
            comm.Select(5114, 1);
            EXPECT_EQ(image.U8(p.comm + 16), 1);
            comm.Select(5123, 9);
            EXPECT_EQ(image.Get<uint16_t>(p.comm + 34), 10);
        } else {
            EXPECT_EQ(comm.View().count(5116), 0u);
        }

        t3bs::DescriptionPage description(f.device);
        EXPECT_TRUE(Taken(description.Edit(5126, "Boiler house")));
        EXPECT_EQ(image.Text(p.description, 32), "Boiler house");
        description.Turn(1);
        EXPECT_TRUE(Taken(description.Edit(5128, "Pump")));
        EXPECT_EQ(image.Text(p.description + 32 * 9, 32), "Pump");
    }
}

// What only some models show: print blank and type, the backup time, the
// groups' scale mode, the "Digital" type, the square-root flag, the
// calibration dialog.
TEST(T3BSPages, ControlsOnlySomeModelsHave) {
    for (const Places& p : AllPlaces()) {
        SCOPED_TRACE(p.model->code);
        Fixture f(*p.model);
        EXPECT_EQ(PrintPage(f.device).View().count(5119), p.fullPrint ? 1u : 0u);
        EXPECT_EQ(PrintPage(f.device).View().count(5123), p.fullPrint ? 1u : 0u);
        EXPECT_EQ(RecordPage(f.device).View().count(5122), p.backupTime ? 1u : 0u);
        EXPECT_EQ(DisplayPage(f.device).View().count(5097), p.scaleMode ? 1u : 0u);
        InputPage input(f.device);
        EXPECT_EQ(input.ChannelTypeOptions().items.size(), p.digital ? 11u : 10u);
        const cfg::PageView view = input.View();
        EXPECT_EQ(view.count(5059), p.calibration != 0 ? 1u : 0u);
        ASSERT_EQ(view.count(5051), p.variant == 'C' ? 1u : 0u);
        if (p.variant == 'C') {
            EXPECT_FALSE(view.at(5051).visible);
        }
        EXPECT_EQ(view.at(5148).enabled, true);
    }
}

// The number form of each page: T3BS552's input page moves numbers 1e-8 away
// from zero like the new generation's, its other pages 1e-5.
TEST(T3BSPages, TheNumberFormIsThePages) {
    for (const Places& p : AllPlaces()) {
        SCOPED_TRACE(p.model->code);
        Fixture f(*p.model);
        const double inputBias = p.variant == 'A' ? 1e-8 : 1e-5;
        EXPECT_EQ(InputPage(f.device).Form().displayBias, inputBias);
        EXPECT_EQ(AlarmPage(f.device).Form().displayBias, p.bias);
        // 0.999995 is 1.00 with 1e-5 and 0.99 with 1e-8, on b and on an output's k.
        InputPage input(f.device);
        EXPECT_TRUE(Taken(input.Edit(5050, "0.999995")));
        EXPECT_EQ(f.image().Get<int16_t>(f.Input(0) + 46), inputBias == 1e-5 ? 100 : 99);
        OutputPage output(f.device);
        output.Select(5149, 1);
        EXPECT_TRUE(Taken(output.Edit(p.outputs == 8 ? 5049 : 5150, "0.999995")));
        EXPECT_EQ(f.image().Get<int16_t>(p.output + 4), p.bias == 1e-5 ? 100 : 99);
    }
}

// The background list names white first in every Chinese build and in
// T3BS556; the stored byte is the item's index whatever its name.
TEST(T3BSPages, BackgroundNamesFollowModelAndBuild) {
    const struct {
        const Model* model;
        bool english;
        const char* first;
    } cases[] = {
        {&t3bs::kT3BS556, true, "White"}, {&t3bs::kT3BS844, false, "白色"}, {&t3bs::kT3BS557, true, "Black"},
        {&t3bs::kT3BS557, false, "白色"}, {&t3bs::kT3BS550, true, "Black"}, {&t3bs::kT3BS550, false, "白色"},
    };
    for (const auto& c : cases) {
        Fixture f(*c.model, c.english);
        DisplayPage page(f.device);
        EXPECT_EQ(page.View().at(5089).items.at(0), c.first) << c.model->code << " " << c.english;
        page.Select(5089, 0);
        EXPECT_EQ(f.image().U8(f.places.display + 2), 0);
        EXPECT_EQ(page.View().at(5089).selection, 0);
    }
}

// The family's own words where the pages are shared: the calibration
// dialog's nodes, the scale modes, and in Chinese the decrease alarm's time
// apart from the increase alarm's.
TEST(T3BSPages, TheFamilysWordsOnTheSharedPages) {
    for (const bool english : {true, false}) {
        Fixture f(english ? t3bs::kT3BS556 : t3bs::kT3BS844, english);
        InputPage input(f.device);
        std::unique_ptr<CalibrationDialog> dialog;
        input.SetDialogRunner([&](std::unique_ptr<CalibrationDialog> shown) { dialog = std::move(shown); });
        ASSERT_EQ(input.Correct().message, "");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->View().at(5228 + 10).text, english ? "Node 11" : "校准点11");
        EXPECT_EQ(
            DisplayPage(f.device).View().at(5097).items,
            (english ? std::vector<std::string>{"Percent", "Value"} : std::vector<std::string>{"百分比", "工程量"}));
        const cfg::TextTable& texts = f.device.Texts();
        EXPECT_EQ(texts.Text(text::LabelId(kAlarmPage, 5134)), english ? "I Alm Time" : "增量报警时间");
        EXPECT_EQ(texts.Text(text::LabelId(kAlarmPage, 5035)), english ? "D Alm Time" : "减量报警时间");
    }
}

// T3BS556 and T3BS844: the compensation may take its reference from an input
// channel of either card slot, whatever the cards.
TEST(T3BSPages, TheColdJunctionChannelMode) {
    Fixture f(t3bs::kT3BS556);
    Image& image = f.image();
    image.SetU8(12, 2);  // slot 2: not an input card, 0 channels
    image.SetU8(13, 0);
    SystemPage page(f.device);
    EXPECT_EQ(page.View().at(5094).items.size(), 3u);
    page.Select(5094, 1);
    EXPECT_EQ(image.Get<int16_t>(24 + 16), 250);
    EXPECT_EQ(page.View().at(5001).text, "25.0");
    page.Select(5094, 0);
    EXPECT_EQ(image.Get<int16_t>(24 + 16), 0);
    ASSERT_TRUE(Taken(page.Edit(5001, "3.5")));
    page.Select(5094, 2);
    EXPECT_EQ(image.U8(24 + 19), 2);
    EXPECT_EQ(image.Get<int16_t>(24 + 16), 35);
    const cfg::PageView view = page.View();
    EXPECT_FALSE(view.at(5001).enabled);
    EXPECT_TRUE(view.at(5095).enabled);
    EXPECT_EQ(view.at(5095).items,
              (std::vector<std::string>{"Chnl1", "Chnl2", "Chnl3", "Chnl4", "Chnl5", "Chnl6", "Chnl7", "Chnl8"}));
    page.Select(5095, 4);
    EXPECT_EQ(image.U8(24 + 20), 4);
    // A stored channel beyond the list selects nothing.
    image.SetU8(24 + 20, 12);
    EXPECT_EQ(page.View().at(5095).selection, -1);

    // The other models: two modes, and a mode changes only its byte.
    Fixture old(t3bs::kT3BS557);
    SystemPage other(old.device);
    EXPECT_EQ(other.View().at(5094).items.size(), 2u);
    EXPECT_EQ(other.View().count(5095), 0u);
    ASSERT_TRUE(Taken(other.Edit(5001, "3.5")));
    other.Select(5094, 1);
    EXPECT_EQ(old.image().U8(24 + 19), 1);
    EXPECT_EQ(old.image().Get<int16_t>(24 + 16), 35);
}

// The channel lists of every page follow the card slots by the model's rule.
TEST(T3BSPages, ChannelListsFollowTheCountRule) {
    const struct {
        const Model* model;
        uint8_t type1, count1, type2, count2;
        int channels;
    } cases[] = {
        {&t3bs::kT3BS557, 4, 4, 2, 8, 12},
        {&t3bs::kT3BS575, 4, 4, 2, 8, 0},
        {&t3bs::kT3BS556, 2, 8, 1, 8, 8},
        {&t3bs::kT3BS575, 2, 8, 3, 6, 6},
    };
    for (const auto& c : cases) {
        Fixture f(*c.model);
        f.image().SetU8(0, c.type1);
        f.image().SetU8(1, c.count1);
        f.image().SetU8(12, c.type2);
        f.image().SetU8(13, c.count2);
        const std::size_t n = static_cast<std::size_t>(c.channels);
        SCOPED_TRACE(std::string(c.model->code) + " " + std::to_string(c.channels));
        EXPECT_EQ(AlarmPage(f.device).View().at(5032).items.size(), n);
        EXPECT_EQ(ReportPage(f.device).View().at(5032).items.size(), n);
        EXPECT_EQ(RecordPage(f.device).View().at(5157).items.size(), n);
        EXPECT_EQ(DisplayPage(f.device).View().at(5077).items.size(), n + 1);  // "OFF" first
        const int source = f.places.outputs == 8 ? 5149 : 5059;
        EXPECT_EQ(OutputPage(f.device).View().at(source).items.size(), n + 1);
        if (c.channels > 0) {
            EXPECT_EQ(AlarmPage(f.device).View().at(5032).items.front(), "Channel01");
            EXPECT_EQ(DisplayPage(f.device).View().at(5077).items.at(1), "Channel1");
        }
    }
}

TEST(T3BSPages, TheOutputPagesTwoForms) {
    Fixture rows(t3bs::kT3BS557);
    OutputPage fourRows(rows.device);
    cfg::PageView view = fourRows.View();
    for (const int id : {5149, 5150, 5151, 5059, 5060, 5061, 5062, 5063, 5064, 5065, 5066, 5067})
        EXPECT_EQ(view.count(id), 1u) << id;
    EXPECT_TRUE(view.at(5150).items.empty());  // k of output 1, no selector
    EXPECT_FALSE(view.at(5063).enabled);       // output 3 follows no channel
    fourRows.Select(5062, 3);
    EXPECT_TRUE(fourRows.View().at(5063).enabled);
    EXPECT_TRUE(Taken(fourRows.Edit(5063, "1.5")));
    EXPECT_TRUE(Taken(fourRows.Edit(5064, "-2.25")));
    EXPECT_EQ(rows.image().Get<int16_t>(832 + 16 + 4), 150);
    EXPECT_EQ(rows.image().Get<int16_t>(832 + 16 + 6), -225);
    // "OFF" keeps the values, only greys them.
    fourRows.Select(5062, 0);
    EXPECT_FALSE(fourRows.View().at(5063).enabled);
    EXPECT_EQ(rows.image().Get<int16_t>(832 + 16 + 4), 150);

    Fixture one(t3bs::kT3BS556);
    OutputPage selector(one.device);
    EXPECT_EQ(selector.View().at(5150).items.size(), 8u);
    selector.Select(5150, 7);
    selector.Select(5149, 5);
    EXPECT_TRUE(Taken(selector.Edit(5049, "1.005")));
    EXPECT_EQ(one.image().U8(868 + 56), 5);
    EXPECT_EQ(one.image().Get<int16_t>(868 + 56 + 4), 100);
}

}  // namespace
