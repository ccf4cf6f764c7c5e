// The Qt pages over their logic on the offscreen platform: control numbers as
// object names, changes going straight into the image, refused entries with
// their message and the stored value shown again, and keys that must not
// close the host's dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "k04t77x_pages.h"
#include "k04t77x_texts.h"
#include "messages.h"
#include "qt_test.h"
#include "test_image.h"

namespace k04t77x {
namespace {

using testing_images::MakeImage;

// Collects messages in place of showing them, so a refused entry neither opens a window nor stops
// the test, and its text can be checked.
class RecordedMessages final : public cfg::IMessages {
public:
    void Inform(QWidget*, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class PagesWidget : public testing_support::QtTest<> {
protected:
    void SetUp() override { cfg::SetMessages(&messages); }
    // The recorder is a member of the fixture, so it is deregistered before it is destroyed.
    void TearDown() override { cfg::SetMessages(nullptr); }

    // Looks a control up by its number, held as the object name, and by widget type. A non-fatal
    // check is used because gtest's ASSERT macros need a function returning void.
    template <class T>
    static T* Find(QWidget* page, int id) {
        auto* widget = page->findChild<T*>(QString::number(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    // Imitates a user typing and leaving the field. setText() alone moves no focus, so the event
    // is sent by hand; sendEvent() delivers it synchronously, and any store or message has
    // happened on return.
    static void LeaveEdit(QLineEdit* edit, const char* text) {
        edit->setText(text);
        QFocusEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(edit, &focusOut);
    }

    RecordedMessages messages;
    QWidget host;
};

// Follows one channel through a change of decimals, a refused entry, a new option and a move to
// the next channel. The image is declared before the page, so it is destroyed after it.
TEST_F(PagesWidget, InputPageWritesStraightIntoTheImage) {
    auto image = MakeImage({0, 0});
    std::unique_ptr<CCfgDlg> page(CreateInputPage(&host, *image, EnglishTexts()));
    page->LoadPage();
    EXPECT_EQ(Find<QComboBox>(page.get(), 5032)->count(), 2);
    EXPECT_EQ(Find<QLineEdit>(page.get(), 5047)->text(), "0.0");
    EXPECT_EQ(Find<QLineEdit>(page.get(), 5048)->text(), "100.0");

    // Calling the signal directly reports a choice as if the user had made it. The stored integer
    // 100000 is then shown with three decimals as 100.000.
    Find<QComboBox>(page.get(), 5004)->activated(3);
    EXPECT_EQ(image->inputs[0].scaleHigh.get(), 100000);
    EXPECT_EQ(Find<QLineEdit>(page.get(), 5048)->text(), "100.000") << "the page shows what is stored";

    LeaveEdit(Find<QLineEdit>(page.get(), 5052), "10");
    // Stops here if no message came, since the next line reads the first one. The entry 10 lies
    // above the limit of 9.9.
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Data over range, plsease set in 0.0 - 9.9!");
    EXPECT_EQ(Find<QLineEdit>(page.get(), 5052)->text(), "0.0") << "the stored value is put back";
    EXPECT_EQ(image->inputs[0].filter.get(), 0);

    // isHidden() is used because the host is never shown: isVisible() would be false for every
    // control, hidden or not.
    EXPECT_TRUE(Find<QLabel>(page.get(), 5124)->isHidden());
    Find<QComboBox>(page.get(), 5065)->activated(1);
    EXPECT_FALSE(Find<QLabel>(page.get(), 5124)->isHidden()) << "C appears with linear vacuum";
    EXPECT_EQ(Find<QLineEdit>(page.get(), 5048)->text(), "1.0E+9.000");

    Find<QPushButton>(page.get(), 5054)->click();
    EXPECT_EQ(Find<QComboBox>(page.get(), 5032)->currentIndex(), 1);
    // Moving to the next channel must not flag it; only channel 0 was edited.
    EXPECT_EQ(image->inputChanged[0].get(), 1u);
    EXPECT_EQ(image->inputChanged[1].get(), 0u);
}

// Copies an edited channel to one of two others and checks that the unchecked one keeps its value.
TEST_F(PagesWidget, CopyListChecksReachTheLogic) {
    auto image = MakeImage({0, 0, 0});
    std::unique_ptr<CCfgDlg> page(CreateInputPage(&host, *image, ChineseTexts()));
    page->LoadPage();
    LeaveEdit(Find<QLineEdit>(page.get(), 5050), "3");
    Find<QPushButton>(page.get(), 5057)->click();
    auto* list = Find<QListWidget>(page.get(), 5066);
    // Three inputs leave two targets, because the current channel is not offered. Item 0 is
    // therefore input 1, and item 1 is input 2.
    ASSERT_EQ(list->count(), 2);
    EXPECT_FALSE(list->isHidden());
    EXPECT_FALSE(Find<QLineEdit>(page.get(), 5050)->isEnabled());
    list->item(1)->setCheckState(Qt::Checked);
    Find<QPushButton>(page.get(), 5069)->click();
    // The entry 3 is stored as 30, and the copy carries that stored value. Input 1 was not checked
    // and keeps its 5.
    EXPECT_EQ(image->inputs[2].b.get(), 30);
    EXPECT_EQ(image->inputs[1].b.get(), 5);
    EXPECT_TRUE(list->isHidden());
}

TEST_F(PagesWidget, RecordPageShowsAndWritesTheChosenMark) {
    auto image = MakeImage({0});
    // Enabled directly in the image before the page loads, so that the first mark shown is
    // disabled and the third is not.
    image->record.marks[2].enable.set(1);
    std::unique_ptr<CCfgDlg> page(CreateRecordPage(&host, *image, ChineseTexts()));
    page->LoadPage();
    EXPECT_TRUE(Find<QComboBox>(page.get(), 5128)->isHidden());
    EXPECT_FALSE(Find<QLineEdit>(page.get(), 5131)->isEnabled());
    Find<QComboBox>(page.get(), 5129)->activated(2);
    ASSERT_TRUE(Find<QLineEdit>(page.get(), 5131)->isEnabled());
    LeaveEdit(Find<QLineEdit>(page.get(), 5133), "温度上限");
    // Control 5133 is the second preset text, hence presets[1]. Reading it as a C string also
    // checks that the text is terminated.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->record.marks[2].presets[1])), "温度上限");
    Find<QComboBox>(page.get(), 5124)->activated(6);
    EXPECT_EQ(image->record.interval.get(), 60);
    EXPECT_EQ(image->recordChanged.get(), 1u);
}

// An unhandled Escape or Return would travel from the edit up to the QDialog, which may close on
// it.
TEST_F(PagesWidget, EnterAndEscapeNeverCloseTheHostsDialog) {
    auto image = MakeImage({0});
    QDialog dialog;
    // No unique_ptr here: the dialog is the parent and deletes the page. The image, declared
    // earlier, outlives both.
    CCfgDlg* page = CreateInputPage(&dialog, *image, EnglishTexts());
    page->LoadPage();
    page->show();
    dialog.show();
    auto* tag = Find<QLineEdit>(page, 5063);
    tag->setFocus();
    QTest::keyClick(tag, Qt::Key_Escape);
    QTest::keyClick(tag, Qt::Key_Return);
    // Visibility is the telling check, since a rejected dialog also has the result 0.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
}

}  // namespace
}  // namespace k04t77x
