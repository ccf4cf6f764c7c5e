// The record page's logic: a table of actions with the block bytes and the
// changed mark each leaves, then what the page shows.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "record_page.h"
#include "test_image.h"
#include "texts.h"

namespace k04t77x {
namespace {

using namespace k04::record_ids;
using k04::RecordBlock;
using k04::RecordPage;
using testing_images::Bytes;
using testing_images::MakeImage;
using testing_images::View;

// Reads up to the first zero byte, so a text cut to the field's width must still be followed by
// one.
std::string Text(const std::uint8_t* field) { return reinterpret_cast<const char*>(field); }

// One row of the table: `act` goes through the page, `holds` reads the record block, and `marked`
// says whether the image must count as changed afterwards.
struct Case {
    const char* name;
    std::function<void(RecordPage&)> act;
    std::function<bool(const RecordBlock&)> holds;
    bool marked;
};

TEST(RecordPage, ActionsWriteTheirFieldsAndMarks) {
    // The interval is stored in seconds (row 7 as 120, row 12 as 3600), while the other lists
    // store the row itself. Texts are cut to a width in columns.
    const Case cases[] = {
        {"data type", [](auto& l) { l.Select(kDataType, 2); }, [](auto& r) { return r.dataType.get() == 2; }, true},
        {"interval 2min", [](auto& l) { l.Select(kInterval, 7); }, [](auto& r) { return r.interval.get() == 120; },
         true},
        {"interval 1hour", [](auto& l) { l.Select(kInterval, 12); }, [](auto& r) { return r.interval.get() == 3600; },
         true},
        {"backup at 24", [](auto& l) { l.Select(kBackup, 24); }, [](auto& r) { return r.autoBackup.get() == 24; },
         true},
        {"overwrite", [](auto& l) { l.Select(kOverwrite, 1); }, [](auto& r) { return r.cyclic.get() == 1; }, true},
        {"trigger", [](auto& l) { l.Select(kTrigger, 4); }, [](auto& r) { return r.trigger.get() == 4; }, true},
        {"directory keeps 8 columns", [](auto& l) { l.Edit(kDirectory, "ABCDEFGHIJ"); },
         [](auto& r) { return Text(r.backupFolder) == "ABCDEFGH"; }, true},
        {"enable of mark 5",
         [](auto& l) {
             // The mark is chosen before it is enabled, because the enable and the texts act on
             // the chosen mark; mark 0 must stay untouched.
             l.Select(kMark, 4);
             l.Select(kEnable, 1);
         },
         [](auto& r) { return r.marks[4].enable.get() == 1 && r.marks[0].enable.get() == 0; }, true},
        {"name of 12 ASCII keeps 10",
         [](auto& l) {
             l.Select(kMark, 2);
             // Needed before the name: the texts of a disabled mark are not taken.
             l.Select(kEnable, 1);
             l.Edit(kName, "ABCDEFGHIJKL");
         },
         [](auto& r) { return Text(r.marks[2].name) == "ABCDEFGHIJ"; }, true},
        {"content 10 keeps 18 columns",
         [](auto& l) {
             l.Select(kEnable, 1);
             // A Chinese character takes two columns, so these ten need 20 and the 18 available
             // keep nine whole ones.
             l.Edit(kContent10, "一二三四五六七八九十");
         },
         [](auto& r) { return Text(r.marks[0].presets[9]) == "一二三四五六七八九"; }, true},
        {"texts of a disabled mark are not taken", [](auto& l) { l.Edit(kName, "x"); },
         [](auto& r) { return r.marks[0].name[0] == 0; }, false},
        {"choosing a mark changes nothing", [](auto& l) { l.Select(kMark, 9); },
         [](auto& r) { return r.marks[9].enable.get() == 0; }, false},
        {"an option outside the list changes nothing", [](auto& l) { l.Select(kBackup, 25); },
         [](auto& r) { return r.autoBackup.get() == 0; }, false},
        {"the stored interval again marks nothing", [](auto& l) { l.Select(kInterval, 0); },
         [](auto& r) { return r.interval.get() == 1; }, false},
    };
    for (const Case& c : cases) {
        // The image comes with an interval of 1 s, which is row 0 of the list. The case that picks
        // the stored interval again relies on it: no change, so no mark.
        auto image = MakeImage({0});
        RecordPage logic(View(*image), k04::ChineseTexts());
        c.act(logic);
        EXPECT_TRUE(c.holds(image->record)) << c.name;
        EXPECT_EQ(image->recordChanged.get(), c.marked ? 1u : 0u) << c.name;
    }
}

TEST(RecordPage, ShowsTheStoredIntervalEvenOutsideTheTable) {
    auto image = MakeImage({0});
    image->record.interval.set(120);
    RecordPage logic(View(*image), k04::ChineseTexts());
    auto view = logic.View();
    // Thirteen rows are the fixed table; a stored value found in it adds no row.
    ASSERT_EQ(view.at(kInterval).items.size(), 13u);
    EXPECT_EQ(view.at(kInterval).items[static_cast<std::size_t>(view.at(kInterval).selection)], "2min");
    // 7 s is not in the table, so the page has to offer it as an extra choice; otherwise the user
    // would see a wrong interval or none.
    image->record.interval.set(7);
    const auto before = Bytes(*image);
    view = logic.View();
    // `at` is deliberate: a selection of -1 becomes a huge index and throws instead of reading
    // outside the list.
    EXPECT_EQ(view.at(kInterval).items.at(static_cast<std::size_t>(view.at(kInterval).selection)), "7s");
    EXPECT_EQ(Bytes(*image), before) << "viewing changes nothing";
}

TEST(RecordPage, MarkFieldsFollowTheChosenMarkAndItsEnable) {
    auto image = MakeImage({0});
    image->record.marks[4].enable.set(0);
    // Six bytes, the five letters and the closing zero. The mark stays disabled, so the name must
    // be shown and yet be locked.
    std::memcpy(image->record.marks[4].name, "fifth", 6);
    image->record.marks[5].enable.set(1);
    RecordPage logic(View(*image), k04::ChineseTexts());
    logic.Select(kMark, 4);
    auto view = logic.View();
    EXPECT_EQ(view.at(kMark).selection, 4);
    EXPECT_EQ(view.at(kName).text, "fifth");
    EXPECT_FALSE(view.at(kName).enabled);
    EXPECT_FALSE(view.at(kContent1 + 5).enabled);
    EXPECT_FALSE(view.at(kTrigger).visible);
    logic.Select(kMark, 5);
    view = logic.View();
    EXPECT_TRUE(view.at(kName).enabled);
    EXPECT_TRUE(view.at(kContent10).enabled);
}

TEST(RecordPage, WithoutARecordBlockNothingIsWritten) {
    // `false` leaves the record header unset, and that is how the page knows there is no block to
    // edit.
    auto image = MakeImage({0}, false);
    const auto before = Bytes(*image);
    RecordPage logic(View(*image), k04::ChineseTexts());
    logic.Select(kDataType, 1);
    logic.Edit(kDirectory, "x");
    EXPECT_FALSE(logic.View().at(kDataType).enabled);
    // Compares the whole image, so a changed mark set by mistake would show up as well as a
    // written field.
    EXPECT_EQ(Bytes(*image), before);
}

}  // namespace
}  // namespace k04t77x
