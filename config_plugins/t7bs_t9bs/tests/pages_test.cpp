// Each page of every T7BS and T9BS model without widgets: what it shows and
// stores at the model's offsets, what it offers per model, and what it
// refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "built_models.h"
#include "model_cases.h"
#include "pages.h"
#include "tseries_device.h"

namespace {

using namespace tseries;
using t7bs_t9bs::AboutPage;
using t7bs_t9bs_test::kModels;
using t7bs_t9bs_test::ModelCase;

// Drives the page classes without widgets. A test takes each model in turn, makes a device holding
// the factory defaults, puts a page on it, changes controls by id through Select and Edit, and
// reads the result from the device's image at the offsets of the case table. View gives the state
// at the time of the call, so it is called again after a change that should show. An Edit whose
// outcome has an empty message was accepted.
constexpr int kFromId = 5160;

// Holds helpers only and no state, so every model starts from a fresh device and earlier edits
// cannot leak into it.
class ModelPages : public testing::Test {
protected:
    // English is the default because the item texts the tests compare are English.
    static Device Defaulted(const ModelCase& c, bool english = true) {
        Device device(*c.model, c.Texts(english));
        device.InitDefault();
        return device;
    }
    // A control the model does not offer has no entry in the view at all, which differs from an
    // entry whose visible is false.
    static bool Has(const cfg::PageView& view, int id) { return view.count(id) != 0; }
};

// The cases follow the models the build makes plug-ins of: each has its row.
TEST(ModelCases, EveryBuiltModelHasItsRow) {
    for (const tseries_test::BuiltModel& built : tseries_test::BuiltModels()) {
        // Compares descriptor addresses, not codes, so a row must point at the very model the
        // plug-in is built from.
        const auto rows = std::count_if(std::begin(kModels), std::end(kModels),
                                        [&](const ModelCase& c) { return c.model == built.model; });
        EXPECT_EQ(rows, 1) << built.model->code << " has one row in model_cases.h";
    }
    // With one row found for each built model, equal sizes mean that no row is left over.
    EXPECT_EQ(std::size(kModels), tseries_test::BuiltModels().size()) << "a row of a model without plug-ins";
}

TEST_F(ModelPages, RecordPageStoresAtTheModelsBlockWithItsTriggerList) {
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.model->code);
        Device device = Defaulted(c);
        RecordPage page(device);
        Image& image = device.image();
        const cfg::PageView view = page.View();
        // The default trigger, power on, is the last item of each family's list.
        EXPECT_EQ(view.at(5156).items.size(), c.t7bs ? 5u : 6u);
        EXPECT_EQ(view.at(5156).selection, c.t7bs ? 4 : 5);
        EXPECT_EQ(view.at(5156).items.back(), "Power on");
        EXPECT_EQ(Has(view, 5122), c.backupTime);
        // The T9BS list has one more item ahead of the timer, so the same trigger has a different
        // number in each family. The relay trigger is item 2 in both.
        const int timer = c.t7bs ? 3 : 4;
        EXPECT_EQ(view.at(5156).items[timer], "Timer");
        page.Select(5156, timer);
        EXPECT_EQ(image.U8(c.record + 8), timer);
        // The start time shows for the timer trigger and is hidden again once the relay trigger is
        // chosen below.
        EXPECT_TRUE(page.View().at(kFromId).visible);
        EXPECT_TRUE(page.Edit(kFromId, "08:30:00").message.empty());
        EXPECT_EQ(image.U8(c.record + 14), 8);
        EXPECT_EQ(image.U8(c.record + 15), 30);
        page.Select(5156, 2);
        const cfg::PageView relay = page.View();
        EXPECT_FALSE(relay.at(kFromId).visible);
        // T7BS: the relays the instrument reports (two by default); T9BS: always twelve.
        EXPECT_EQ(relay.at(5159).items.size(), c.t7bs ? 2u : 12u);
        page.Select(5159, 1);
        EXPECT_EQ(image.U8(c.record + 11), 1);
        page.Select(5154, 5);
        // Here the item's value is stored, not its index: item 5 stands for 60.
        EXPECT_EQ(image.Get<uint16_t>(c.record), 60);
        if (c.backupTime) {
            page.Select(5122, 23);
            EXPECT_EQ(image.U8(c.record + 5), 23);
        }
    }
}

TEST_F(ModelPages, PrintAndCommunicationTakeTheModelsForm) {
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.model->code);
        Device device = Defaulted(c);
        Image& image = device.image();
        PrintPage print(device);
        EXPECT_EQ(Has(print.View(), 5123), c.fullPrint);
        // This control stays disabled until 5120 is switched on, which the next lines do.
        EXPECT_FALSE(print.View().at(5122).enabled);
        print.Select(5120, 1);
        EXPECT_EQ(image.U8(c.print + 1), 1);
        EXPECT_TRUE(print.View().at(5122).enabled);
        print.Select(5124, 45);
        EXPECT_EQ(image.U8(c.print + 5), 45);
        if (c.fullPrint) {
            print.Select(5123, 2);
            EXPECT_EQ(image.U8(c.print + 7), 2);
        }

        CommPage comm(device);
        // Taken before the edits, so the later check of 5123 still sees the default.
        const cfg::PageView view = comm.View();
        EXPECT_EQ(Has(view, 5116), c.commBytes == 40);
        EXPECT_EQ(view.at(5109).selection, c.commBytes == 40 ? 3 : 7);  // 9600 or 115200
        comm.Select(5109, 4);
        // The rate itself is stored in 32 bits, not its place in the list.
        EXPECT_EQ(image.Get<uint32_t>(c.comm + 4), 19200u);
        comm.Select(5111, 2);
        // The two block forms keep this field at different offsets.
        EXPECT_EQ(image.U8(c.comm + (c.commBytes == 40 ? 8 : 2)), 2);
        // 300 does not fit the single byte this is stored in; 17 does.
        EXPECT_FALSE(comm.Edit(5115, "300").message.empty());
        EXPECT_TRUE(comm.Edit(5115, "17").message.empty());
        EXPECT_EQ(image.U8(c.comm), 17);
        if (c.commBytes == 40) {
            // The list starts at 1, so the 60 of the defaults is item 59.
            EXPECT_EQ(view.at(5123).selection, 59);  // 60 s
            EXPECT_TRUE(comm.Edit(5117, "1502").message.empty());
            EXPECT_EQ(image.Get<uint16_t>(c.comm + 32), 1502);
            // The field has 16 bits and ends at 65535.
            EXPECT_FALSE(comm.Edit(5117, "70000").message.empty());
            EXPECT_TRUE(comm.Edit(5116, "10.0.0.7").message.empty());
            // The address takes offsets 20 to 23, one byte per part, so its last part is at 23.
            EXPECT_EQ(image.U8(c.comm + 23), 7);
            comm.Select(5114, 1);
            EXPECT_EQ(image.U8(c.comm + 16), 1);
        }
    }
}

TEST_F(ModelPages, DisplayShowsEachModelsHeadAndEntries) {
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.model->code);
        Device device = Defaulted(c);
        Image& image = device.image();
        DisplayPage page(device);
        const cfg::PageView view = page.View();
        EXPECT_EQ(view.at(5076).items.size(), c.t7bs ? 4u : 6u);
        EXPECT_EQ(view.at(5090).items.size(), 11u);
        EXPECT_EQ(view.at(5090).selection, 10);
        EXPECT_EQ(Has(view, 5089), c.t7bs);
        EXPECT_EQ(Has(view, 5078), c.t7bs);  // colours
        EXPECT_EQ(Has(view, 5097), c.groupScale);
        EXPECT_EQ(Has(view, 5093), c.headScale);
        EXPECT_EQ(Has(view, 5087), !c.t7bs);
        if (c.groupScale) {
            EXPECT_EQ(view.at(5097).items, (std::vector<std::string>{"Percent", "Value"}));
        }
        if (c.headScale) {
            EXPECT_EQ(view.at(5093).items, (std::vector<std::string>{"Percent", "Value"}));
        }
        // The head fills the grid from its top left, no two controls in one cell.
        std::set<std::pair<int, int>> cells;
        // A labelled row takes two cells, the label at its column and the control one to the
        // right; an unlabelled control takes the column itself. insert reports false for a cell
        // already taken, which is how an overlap shows.
        for (const DisplayPage::Row& row : DisplayPage::RowsOf(*c.model->layout)) {
            if (row.label != 0) {
                EXPECT_TRUE(cells.insert({row.row, row.column}).second) << row.id;
            }
            EXPECT_TRUE(cells.insert({row.row, row.column + (row.label != 0 ? 1 : 0)}).second) << row.id;
        }
        EXPECT_EQ(cells.count({0, 0}), 1u);
        // "OFF" and the channels.
        EXPECT_EQ(view.at(5077).items.size(), static_cast<std::size_t>(c.Channels() + 1));
        const std::size_t group = c.t7bs ? 20 : 28;
        page.SelectGroup(1);
        page.Select(5079, 3);
        // Second group, second entry. The offset is the block's 4 bytes, one whole group, the
        // group's 4-byte head and one 4-byte entry: 32 for T7BS, 40 for T9BS.
        EXPECT_EQ(image.U8(c.display + 4 + group + 4 + 4), 3);
        if (c.t7bs) {
            page.Select(5080, 7);
            EXPECT_EQ(image.U8(c.display + 4 + group + 4 + 5), 7);
            // OFF hides the colour and keeps it.
            page.Select(5079, 0);
            EXPECT_FALSE(page.View().at(5080).visible);
            EXPECT_EQ(image.U8(c.display + 4 + group + 4 + 5), 7);
            page.Select(5089, 1);
            EXPECT_EQ(image.U8(c.display + 2), 1);
        }
        if (c.groupScale) {
            page.Select(5097, 1);
            // The scale is in the head of the selected group, so each group has its own.
            EXPECT_EQ(image.U8(c.display + 4 + group + 1), 1);
        }
        if (c.headScale) {
            page.Select(5093, 1);
            // T7BS stores control 5089 in this same byte. No row has both, as headScale is set for
            // T9BS models only.
            EXPECT_EQ(image.U8(c.display + 2), 1);
        }
        page.Select(5090, 3);
        EXPECT_EQ(image.U8(c.display), 3);
    }
}

TEST_F(ModelPages, OutputsShowInTheModelsForm) {
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.model->code);
        Device device = Defaulted(c);
        Image& image = device.image();
        OutputPage page(device);
        const cfg::PageView view = page.View();
        // One output without a selector, four on rows, eight behind a selector.
        const bool rows = c.outputs == 4;
        // Id 5150 has two uses: the selector where there are eight outputs, and the first row's k
        // where there are four. The rows form is therefore excluded before the selector is looked
        // for.
        EXPECT_EQ(Has(view, 5150) && view.at(5150).visible && !rows, c.outputs == 8);
        const int source = 5149, k = rows ? 5150 : 5049;
        // k is disabled while the output has its default source and opens once one is selected.
        EXPECT_FALSE(view.at(k).enabled);
        page.Select(source, 2);
        EXPECT_EQ(image.U8(c.output), 2);
        EXPECT_TRUE(page.View().at(k).enabled);
        EXPECT_TRUE(page.Edit(k, "1.005").message.empty());
        // k is kept in hundredths, so 1.005 becomes 100 and reads 1.00.
        EXPECT_EQ(image.Get<int16_t>(c.output + 4), 100);
        // 40000 would not fit the field: refused with the range, nothing stored.
        EXPECT_FALSE(page.Edit(k, "400").message.empty());
        EXPECT_EQ(image.Get<int16_t>(c.output + 4), 100);
        if (rows) {
            page.Select(5062, 1);
            // Output records are 8 bytes apart, so offset 16 belongs to the third row.
            EXPECT_EQ(image.U8(c.output + 16), 1);
        }
        if (c.outputs == 8) {
            page.SelectOutput(7);
            page.Select(source, 3);
            // The selector counts from 0: output 7 is the eighth, at 7 * 8 = 56.
            EXPECT_EQ(image.U8(c.output + 56), 3);
        }
    }
}

TEST_F(ModelPages, AlarmsRefuseWhatTheirFieldsCannotHold) {
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.model->code);
        Device device = Defaulted(c);
        Image& image = device.image();
        AlarmPage page(device);
        EXPECT_EQ(page.View().at(5037).items.size(), c.t7bs ? 3u : 13u);  // "OFF" and the relays
        // The last channel shows a wrong record size most clearly: for T9BS it lies 28 * 15 = 420
        // bytes into the block.
        page.SelectChannel(c.Channels() - 1);
        const std::size_t at = c.alarm + 28 * (c.Channels() - 1);
        EXPECT_TRUE(page.Edit(5015, "1.5").message.empty());
        // Stored at the channel's default two decimals, so 1.5 is 150. The 400 below would be
        // 40000, more than an int16_t holds.
        EXPECT_EQ(image.Get<int16_t>(at + 10), 150);
        EXPECT_FALSE(page.Edit(5015, "400").message.empty());
        EXPECT_EQ(image.Get<int16_t>(at + 10), 150);
        page.Select(5036, 1);
        EXPECT_EQ(image.U8(at + 12), 1);
        const struct {
            const char* typed;
            int16_t stored;
            uint8_t decimals;
        } values[] = {{"12.345", 12345, 3}, {"1.23456", 12345, 4}, {"7", 7, 0}};
        for (const auto& v : values) {
            EXPECT_TRUE(page.Edit(5017, v.typed).message.empty());
            EXPECT_EQ(image.Get<int16_t>(at + 14), v.stored) << v.typed;
            EXPECT_EQ(image.U8(at + 3), v.decimals) << v.typed;
        }
        // 99999 is too large even without decimals, so it is refused and the 7 from the last case
        // stays.
        EXPECT_FALSE(page.Edit(5017, "99999").message.empty());
        EXPECT_EQ(image.Get<int16_t>(at + 14), 7);
        page.Select(5134, 31);
        // Stored from 1 while the list counts from 0, so item 31 becomes 32.
        EXPECT_EQ(image.U8(at + 1), 32);
    }
}

TEST_F(ModelPages, ReportAndSystemEditTheirBlocks) {
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.model->code);
        Device device = Defaulted(c);
        Image& image = device.image();
        ReportPage report(device);
        report.SelectChannel(1);
        report.Select(5014, 1);
        // Report rows are 12 bytes each and start at offset 60; channel 1 is the second row.
        EXPECT_EQ(image.U8(c.report + 60 + 12), 1);
        EXPECT_TRUE(report.Edit(5033, "12.5").message.empty());
        EXPECT_FLOAT_EQ(image.Get<float>(c.report + 68 + 12), 12.5f);
        EXPECT_TRUE(report.Edit(5097, "Night shift").message.empty());
        // The field has 9 bytes including the closing zero, so a longer name is accepted and cut
        // to 8 characters.
        EXPECT_EQ(image.Text(c.report, 9), "Night sh");

        SystemPage system(device);
        EXPECT_TRUE(system.Edit(5001, "-1.25").message.empty());
        // Stored in tenths: -1.25 would be -12.5 and is kept as -12, not -13.
        EXPECT_EQ(image.Get<int16_t>(c.system + 16), -12);
        // The 24-byte system block takes the reference junction from a channel too.
        const bool channelMode = c.record - c.system == 24;
        EXPECT_EQ(system.View().at(5094).items.size(), channelMode ? 3u : 2u);
        if (channelMode) {
            system.Select(5094, 2);
            // The typed value does not apply while the junction comes from a channel, so its entry
            // is disabled.
            EXPECT_FALSE(system.View().at(5001).enabled);
            system.Select(5095, 9);
            EXPECT_EQ(image.U8(c.system + 20), 9);
        }
    }
}

TEST_F(ModelPages, TheAboutPageShowsTheDeviceInformationOnly) {
    for (const ModelCase& c : kModels) {
        Device device = Defaulted(c);
        EXPECT_EQ(device.KindPresent(t7bs_t9bs::kAboutPage), c.t7bs) << c.model->code;
    }
    for (const bool english : {true, false}) {
        Device device = Defaulted(kModels[0], english);
        AboutPage page(device);
        cfg::PageView view = page.View();
        EXPECT_EQ(view.at(5162).text, english ? "4;" : "4路;");
        EXPECT_EQ(view.at(5075).text, english ? "2  " : "2点");
        EXPECT_EQ(view.at(5078).text, "P/N: 123456");
        EXPECT_EQ(view.at(5079).text, "智能仪表生产厂家");
        // The default flag byte is 0xFF, so every flag reads as set, including that of 5076, which
        // is not visible.
        for (int id : {5069, 5070, 5071, 5072, 5073, 5074, 5076}) EXPECT_EQ(view.at(id).selection, 1) << id;
        EXPECT_FALSE(view.at(5076).visible);
        // 0x42: accumulation report and serial communication; a click changes nothing.
        Image& image = device.image();
        const std::size_t info = kModels[0].info;
        image.SetU8(info, 0x42);
        image.SetU8(info + 6, 2);
        image.SetU8(info + 8, 2);
        // 5071 is clear in 0x42, so a click that took effect would change the byte.
        page.Select(5071, 1);
        EXPECT_EQ(image.U8(info), 0x42);
        view = page.View();
        // 0x42 has two bits set, and exactly two of the seven boxes, 5069 and 5070, stay ticked.
        for (int id : {5069, 5070, 5071, 5072, 5073, 5074, 5076})
            EXPECT_EQ(view.at(id).selection, id == 5069 || id == 5070 ? 1 : 0) << id;
        EXPECT_FALSE(view.at(5069).enabled);
        EXPECT_EQ(view.at(5162).text, english ? "2;Analog Output;" : "2路;模拟量输出;");
    }
}

}  // namespace
