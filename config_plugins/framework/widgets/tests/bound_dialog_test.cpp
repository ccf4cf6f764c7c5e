// A modal dialog bound like a page, driven without a person: it edits a
// private copy, OK writes it back (or keeps the dialog open with the logic's
// message), Cancel and a dialog left open write nothing, text dropped on an
// edit without the focus is taken or refused at once, a list's item chosen
// again is no choice; and the OK/Cancel question of the messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "bound_dialog.h"
#include "drop_text.h"
#include "messages.h"
#include "qt_test.h"
#include "table_logic.h"

namespace {

constexpr cfg::TextEntry kTextEntries[] = {{1, "Value:"}};
constexpr cfg::TextTable kTexts{cfg::PluginLanguage::kEnglish, kTextEntries, {}};
constexpr cfg::TextTable kChineseTexts{cfg::PluginLanguage::kChinese, kTextEntries, {}};

// A dialog over a copy of three bytes of an image: one number, whose sum with
// the second byte OK refuses above 100, and the number's unit, a new one of
// which starts the number afresh (as a new signal type does its scale).
class SumDialog final : public cfg::TableLogic<SumDialog, cfg::IDialogLogic> {
public:
    SumDialog(std::span<std::uint8_t> target, int* marks);

    void StartAfresh() { copy_.bytes()[0] = 0; }

    cfg::Outcome Accept() override {
        const auto bytes = copy_.bytes();
        if (bytes[0] + bytes[1] > 100) return {"the sum passes 100"};
        if (copy_.Commit()) ++*marks_;
        return {};
    }

protected:
    std::span<std::uint8_t> Record(int) const override { return const_cast<cfg::RecordCopy&>(copy_).bytes(); }
    void Changed(int) override {}

private:
    cfg::RecordCopy copy_;
    int* marks_;
};

cfg::Options Units(const SumDialog&) { return {.items = {"whole", "tenths"}}; }

constexpr cfg::Control<SumDialog> kRows[] = {
    {.id = 100,
     .kind = cfg::ControlKind::NumEdit,
     .label = 1,
     .field = {.show = cfg::Show::Number, .type = cfg::Stored::U8, .offset = 0, .minimum = 0, .maximum = 200}},
    {.id = 101,
     .kind = cfg::ControlKind::Combo,
     .row = 1,
     .field = {.show = cfg::Show::Option, .type = cfg::Stored::U8, .offset = 2},
     .options = Units,
     .stored = [](SumDialog& dialog) { dialog.StartAfresh(); }},
};

SumDialog::SumDialog(std::span<std::uint8_t> target, int* marks)
    : TableLogic({std::begin(kRows), std::end(kRows)}, kTexts, numedit::kDefaultForm), copy_(target), marks_(marks) {}

class RecordedMessages final : public cfg::IMessages {
public:
    void Inform(QWidget*, const std::string& text) override { texts.push_back(text); }
    bool Ask(QWidget*, const std::string& text) override {
        texts.push_back(text);
        return answer;
    }
    std::vector<std::string> texts;
    bool answer = true;
};

class BoundDialog : public testing_support::QtTest<> {
protected:
    void SetUp() override { cfg::SetMessages(&messages); }
    void TearDown() override {
        cfg::SetMessages(nullptr);
        cfg::SetDialogDriver(nullptr);
    }

    int Run(const cfg::DialogDriver& driver, const cfg::TextTable& texts = kTexts) {
        cfg::SetDialogDriver(driver);
        auto logic = std::make_unique<SumDialog>(image, &marks);
        const auto layout = cfg::LayoutOf<SumDialog>(logic->Rows());
        cfg::CBoundDialog dialog(nullptr, "Sum", layout, texts, numedit::kDefaultForm, std::move(logic));
        return dialog.Run();
    }

    static void Type(cfg::CBoundDialog& dialog, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.Control(100));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void Click(cfg::CBoundDialog& dialog, const char* button) {
        dialog.findChild<QPushButton*>(button)->click();
    }

    std::array<std::uint8_t, 3> image{10, 20, 0};
    int marks = 0;
    RecordedMessages messages;
};

TEST_F(BoundDialog, OkWritesTheCopyBackWithWhatIsStillBeingTyped) {
    const int result = Run([](cfg::CBoundDialog& dialog) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(100))->text(), "10");
        QApplication::setActiveWindow(&dialog);
        Type(dialog, "55");
        Click(dialog, "1");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(image[0], 55);
    EXPECT_EQ(marks, 1);
}

TEST_F(BoundDialog, CancelAndADialogLeftOpenWriteNothing) {
    EXPECT_EQ(Run([](cfg::CBoundDialog& dialog) {
                  QApplication::setActiveWindow(&dialog);
                  Type(dialog, "55");
                  Click(dialog, "2");
              }),
              QDialog::Rejected);
    EXPECT_EQ(Run([](cfg::CBoundDialog& dialog) {
                  QApplication::setActiveWindow(&dialog);
                  Type(dialog, "56");
              }),
              QDialog::Rejected);
    EXPECT_EQ(image[0], 10);
    EXPECT_EQ(marks, 0);
}

TEST_F(BoundDialog, ARefusedOkKeepsTheDialogOpenWithItsMessage) {
    const int result = Run([](cfg::CBoundDialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        Type(dialog, "90");
        Click(dialog, "1");
        EXPECT_TRUE(dialog.isVisible());
        Type(dialog, "80");
        Click(dialog, "1");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"the sum passes 100"}));
    EXPECT_EQ(image[0], 80);
}

// A stored value the field would not take is shown as it is, marked; leaving
// its edit untouched keeps it byte for byte, and an entry clears the mark.
TEST_F(BoundDialog, AValueOutOfRangeIsMarkedAndKeptUntilChanged) {
    image = {250, 0};
    const int result = Run([](cfg::CBoundDialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        auto* edit = qobject_cast<QLineEdit*>(dialog.Control(100));
        EXPECT_EQ(edit->text(), "250");
        EXPECT_TRUE(edit->property("outOfRange").toBool());
        EXPECT_TRUE(edit->toolTip().contains("0 - 200")) << edit->toolTip().toStdString();
        EXPECT_NE(edit->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(edit, &leave);  // untouched: no entry to refuse
        EXPECT_EQ(edit->text(), "250");
        Type(dialog, "50");
        QApplication::sendEvent(edit, &leave);
        EXPECT_FALSE(edit->property("outOfRange").toBool());
        EXPECT_TRUE(edit->toolTip().isEmpty());
        EXPECT_EQ(edit->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
        Click(dialog, "1");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    EXPECT_EQ(image[0], 50);
}

// A drop changes the text of an edit the user is not typing in, which no
// leaving ends: it is taken at once, or refused with the message and the
// stored value shown again, as leaving the edit with it typed would be.
TEST_F(BoundDialog, TextDroppedOnAnEditWithoutTheFocusIsTakenOrRefusedAtOnce) {
    image = {1, 20};
    const int result = Run([this](cfg::CBoundDialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        auto* edit = qobject_cast<QLineEdit*>(dialog.Control(100));
        auto* ok = dialog.findChild<QPushButton*>("1");
        ok->setFocus();
        ASSERT_FALSE(edit->hasFocus());
        testing_support::DropText(edit, "5", true);
        EXPECT_EQ(edit->text(), "15");
        QApplication::processEvents();
        EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
        testing_support::DropText(edit, "9", false);
        EXPECT_EQ(edit->text(), "915");
        QApplication::processEvents();
        EXPECT_EQ(messages.texts, (std::vector<std::string>{"数据超范围，请在0 - 200范围内设置数据！"}));
        EXPECT_EQ(edit->text(), "15") << "the value taken before";
        EXPECT_FALSE(edit->hasFocus());
        Click(dialog, "1");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(image[0], 15) << "the drop reached the copy OK wrote back";
}

// A list tells of a pick of the item it shows too: that one is no choice, and
// what hangs on the list stays; another item does what its row gives.
TEST_F(BoundDialog, AListsItemChosenAgainIsNoChoice) {
    const int result = Run([](cfg::CBoundDialog& dialog) {
        auto* unit = qobject_cast<QComboBox*>(dialog.Control(101));
        auto* value = qobject_cast<QLineEdit*>(dialog.Control(100));
        ASSERT_EQ(unit->currentIndex(), 0);
        emit unit->activated(0);
        EXPECT_EQ(value->text().toStdString(), "10");
        unit->setCurrentIndex(1);
        emit unit->activated(1);
        EXPECT_EQ(value->text().toStdString(), "0");
        Click(dialog, "1");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(image, (std::array<std::uint8_t, 3>{0, 20, 1}));
    EXPECT_EQ(marks, 1);
}

TEST_F(BoundDialog, TheButtonsSpeakTheBuildsLanguage) {
    const struct {
        const cfg::TextTable* texts;
        const char *ok, *cancel;
    } builds[] = {{&kTexts, "OK", "Cancel"}, {&kChineseTexts, "确定", "取消"}};
    for (const auto& build : builds) {
        Run(
            [&](cfg::CBoundDialog& dialog) {
                EXPECT_EQ(dialog.findChild<QPushButton*>("1")->text().toStdString(), build.ok);
                EXPECT_EQ(dialog.findChild<QPushButton*>("2")->text().toStdString(), build.cancel);
            },
            *build.texts);
    }
}

TEST_F(BoundDialog, QuestionsGoThroughTheMessages) {
    EXPECT_TRUE(cfg::Messages().Ask(nullptr, "Go on?"));
    messages.answer = false;
    EXPECT_FALSE(cfg::Messages().Ask(nullptr, "Really?"));
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Go on?", "Really?"}));
}

}  // namespace
