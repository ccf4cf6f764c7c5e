// The Qt pages over their logic on the offscreen platform, created by the
// plug-in's manager as the host creates them: control numbers as object names,
// changes going straight into the image, refused entries with their message
// and the stored value shown again, the copy list as a report view, a value
// still being typed taken on request, and keys that must not close the host's
// dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "bound_page.h"
#include "messages.h"
#include "page_test_support.h"
#include "plugin.h"
#include "plugin_manager.h"
#include "qt_test.h"
#include "test_image.h"
#include "texts.h"

namespace k04t77x {
namespace {

using k04test::Find;
using k04test::LeaveEdit;
using k04test::RecordedMessages;
using testing_images::MakeImage;

// A manager of the plug-in filled with a raw image, and the image it holds.
struct Plugin {
    // `raw` may be a temporary that is gone after the declaration, so the tests look at `Image()`,
    // the manager's own, and never at `raw` again.
    Plugin(const K04T77xImage& raw, const cfg::TextTable& texts) : manager(k04::CreateManager(kModel, texts)) {
        manager->SetVersion("1156");
        // The return value is the number of bytes taken, so anything but the full image size means
        // that the load failed.
        EXPECT_EQ(manager->LoadFromBuffer(reinterpret_cast<const char*>(&raw), sizeof raw), kImageSize);
    }
    // The cast is not checked at run time: it holds only because `CreateManager` makes this
    // manager type for the model. The reference leads into the live image, so page edits are
    // visible through it at once.
    K04T77xImage& Image() { return ImageOf(static_cast<cfg::CPluginManager<k04::Device>&>(*manager).core()); }

    std::shared_ptr<IDevManager> manager;
};

class PagesWidget : public testing_support::QtTest<> {
protected:
    // Refusals are recorded here, so a test can read their wording.
    void SetUp() override { cfg::SetMessages(&messages); }
    // The recorder is a member of the fixture and dies with it, so the global pointer has to be
    // taken back first.
    void TearDown() override { cfg::SetMessages(nullptr); }

    RecordedMessages messages;
    QWidget host;
};

TEST_F(PagesWidget, InputPageWritesStraightIntoTheImage) {
    Plugin plugin(*MakeImage({0, 0}), k04::EnglishTexts());
    QWidget* page = plugin.manager->CreatePage(0, &host);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "InputCfg");
    K04T77xImage& image = plugin.Image();
    EXPECT_EQ(Find<QComboBox>(page, 5032)->count(), 2);
    EXPECT_EQ(Find<QLineEdit>(page, 5047)->text(), "0.0");
    EXPECT_EQ(Find<QLineEdit>(page, 5048)->text(), "100.0");

    // Emitted by hand because Qt sends `activated` only for a user's choice, not when code sets
    // the index. Three decimals turn the stored 1000 (100.0) into 100000 (100.000).
    Find<QComboBox>(page, 5004)->activated(3);
    EXPECT_EQ(image.inputs[0].scaleHigh.get(), 100000);
    EXPECT_EQ(Find<QLineEdit>(page, 5048)->text(), "100.000") << "the page shows what is stored";

    // Just past the top of 9.9, so exactly one message is expected and the filter stays 0.
    LeaveEdit(Find<QLineEdit>(page, 5052), "10");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Data over range, plsease set in 0.0 - 9.9!");
    EXPECT_EQ(Find<QLineEdit>(page, 5052)->text(), "0.0") << "the stored value is put back";
    EXPECT_EQ(image.inputs[0].filter.get(), 0);

    // The host is never shown, so `isVisible` would be false for every control; `isHidden` tells
    // whether the page itself hid this one.
    EXPECT_TRUE(Find<QLabel>(page, 5124)->isHidden());
    Find<QComboBox>(page, 5065)->activated(1);
    EXPECT_FALSE(Find<QLabel>(page, 5124)->isHidden()) << "C appears with linear vacuum";
    EXPECT_EQ(Find<QLineEdit>(page, 5048)->text(), "1.0E+9.000");

    Find<QPushButton>(page, 5054)->click();
    EXPECT_EQ(Find<QComboBox>(page, 5032)->currentIndex(), 1);
    EXPECT_EQ(image.inputChanged[0].get(), 1u);
    // Stepping to the second channel only shows it and must not mark it as changed.
    EXPECT_EQ(image.inputChanged[1].get(), 0u);
}

TEST_F(PagesWidget, CopyListIsAReportViewWhoseChecksReachTheLogic) {
    Plugin plugin(*MakeImage({0, 0, 0}), k04::ChineseTexts());
    QWidget* page = plugin.manager->CreatePage(0, &host);
    ASSERT_NE(page, nullptr);
    K04T77xImage& image = plugin.Image();
    // Changes the source channel's b from the 0.5 of the test image to 3, stored as 30, so that a
    // copied value can be told from an untouched 5.
    LeaveEdit(Find<QLineEdit>(page, 5050), "3");
    Find<QPushButton>(page, 5057)->click();
    auto* list = Find<QTreeWidget>(page, 5066);
    // Three channels less the source, which is not offered as its own target. Row 0 is therefore
    // 0102 and row 1 is 0103, the input with index 2.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(list->headerItem()->text(0), "");
    EXPECT_EQ(list->headerItem()->text(1), "通道");
    EXPECT_EQ(list->columnWidth(0), 30);
    EXPECT_EQ(list->columnWidth(1), 110);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "0102");
    // Editing is locked while the list is open.
    EXPECT_FALSE(Find<QLineEdit>(page, 5050)->isEnabled());
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    Find<QPushButton>(page, 5069)->click();
    EXPECT_EQ(image.inputs[2].b.get(), 30);
    EXPECT_EQ(image.inputs[1].b.get(), 5);
    EXPECT_TRUE(list->isHidden());
}

TEST_F(PagesWidget, RecordPageShowsAndWritesTheChosenMark) {
    auto raw = MakeImage({0});
    // Set before the load, so the page meets an enabled mark that it did not enable itself.
    raw->record.marks[2].enable.set(1);
    Plugin plugin(*raw, k04::ChineseTexts());
    QWidget* page = plugin.manager->CreatePage(1, &host);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "记录组态");
    K04T77xImage& image = plugin.Image();
    EXPECT_TRUE(Find<QComboBox>(page, 5128)->isHidden());
    // The page opens on mark 0, which is disabled, so its texts are locked until mark 2 is chosen.
    EXPECT_FALSE(Find<QLineEdit>(page, 5131)->isEnabled());
    Find<QComboBox>(page, 5129)->activated(2);
    ASSERT_TRUE(Find<QLineEdit>(page, 5131)->isEnabled());
    LeaveEdit(Find<QLineEdit>(page, 5133), "温度上限");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.record.marks[2].presets[1])), "温度上限");
    Find<QComboBox>(page, 5124)->activated(6);
    // Row 6 of the list is stored as seconds, not as the row number.
    EXPECT_EQ(image.record.interval.get(), 60);
    EXPECT_EQ(image.recordChanged.get(), 1u);
}

TEST_F(PagesWidget, AValueStillBeingTypedIsTakenOnRequest) {
    Plugin plugin(*MakeImage({0}), k04::EnglishTexts());
    QDialog window;
    auto* page = qobject_cast<cfg::CBoundPage*>(plugin.manager->CreatePage(0, &window));
    ASSERT_NE(page, nullptr);
    page->show();
    window.show();
    // Keyboard focus needs a shown and active window; without it no editor would count as focused
    // and there would be nothing to commit.
    QApplication::setActiveWindow(&window);
    auto* tag = Find<QLineEdit>(page, 5063);
    tag->setFocus();
    tag->selectAll();
    QTest::keyClicks(tag, "TT-7");
    // The focus has not left the edit and Enter was not pressed, so only this call can bring the
    // text into the image.
    EXPECT_TRUE(page->CommitFocusedEditor());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(plugin.Image().inputs[0].tag)), "TT-7");
    EXPECT_EQ(plugin.Image().inputChanged[0].get(), 1u);

    auto* filter = Find<QLineEdit>(page, 5052);
    filter->setFocus();
    filter->selectAll();
    QTest::keyClicks(filter, "12");
    EXPECT_FALSE(page->CommitFocusedEditor()) << "a value outside its range stops what was asked";
    EXPECT_EQ(messages.texts.back(), "Data over range, plsease set in 0.0 - 9.9!");
    EXPECT_EQ(filter->text(), "0.0");
}

TEST_F(PagesWidget, EnterAndEscapeNeverCloseTheHostsDialog) {
    Plugin plugin(*MakeImage({0}), k04::EnglishTexts());
    QDialog dialog;
    QWidget* page = plugin.manager->CreatePage(0, &dialog);
    page->show();
    dialog.show();
    auto* tag = Find<QLineEdit>(page, 5063);
    tag->setFocus();
    // Left to itself, a `QDialog` closes on Escape and presses its default button on Return, so
    // the page has to keep both keys from it.
    QTest::keyClick(tag, Qt::Key_Escape);
    QTest::keyClick(tag, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // 0 is also the result of a dialog that was never finished, so the visibility check above
    // carries the test.
    EXPECT_EQ(dialog.result(), 0);
}

}  // namespace
}  // namespace k04t77x
