// The widget on the offscreen platform: keys go through the filter, also over
// a selection, editing keys and shortcuts keep working, a paste key does
// nothing, pasted or dropped text goes in as if typed, and a drop on an edit
// without the focus ends the edit at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "drop_text.h"
#include "numedit/decimal_validator.h"
#include "numedit/num_edit.h"
#include "numedit/unfocused_change.h"
#include "qt_test.h"

// Readable texts in failure reports.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

class NumEditWidget : public testing_support::QtTest<> {
protected:
    void SetUp() override {
        edit.show();
        edit.setFocus();
    }

    CNumEdit edit;
};

}  // namespace

TEST_F(NumEditWidget, TypedTextKeepsWhatTheFilterAllows) {
    QTest::keyClicks(&edit, "-12.5e3x");
    EXPECT_EQ(edit.text(), "-12.5e3");
    QTest::keyClicks(&edit, ".e-+");
    EXPECT_EQ(edit.text(), "-12.5e3") << "a second point, a second e, signs after a digit";
}

TEST_F(NumEditWidget, FilterJudgesAtTheCaret) {
    QTest::keyClicks(&edit, "5");
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClicks(&edit, "-");
    EXPECT_EQ(edit.text(), "-5");
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClicks(&edit, "-");
    EXPECT_EQ(edit.text(), "-5") << "one leading minus";
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClicks(&edit, "E+2");
    EXPECT_EQ(edit.text(), "-5E+2");
}

TEST_F(NumEditWidget, BackspaceAndShortcutsKeepWorking) {
    QTest::keyClicks(&edit, "123");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "12");
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "1");
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit.selectedText(), "1") << "Ctrl+A selects, it is not typed";
    QTest::keyClicks(&edit, "7");
    EXPECT_EQ(edit.text(), "7");
}

// What a user types over the text selected by Ctrl+A or by Tab: the minus
// starts the number, as it does in an empty edit.
TEST_F(NumEditWidget, TypingOverASelectionReplacesIt) {
    QTest::keyClicks(&edit, "50");
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, "-50");
    EXPECT_EQ(edit.text(), "-50");
    edit.selectAll();
    QTest::keyClicks(&edit, "-1.5e-3");
    EXPECT_EQ(edit.text(), "-1.5e-3");
    // A character the text would not take leaves the selection as it was.
    edit.selectAll();
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(edit.text(), "-1.5e-3");
    EXPECT_EQ(edit.selectedText(), "-1.5e-3");
    // Part of the text selected: judged with the rest around it.
    edit.setText("1e5");
    edit.setSelection(1, 2);
    QTest::keyClicks(&edit, "-");
    EXPECT_EQ(edit.text(), "1e5") << "no e stays before the minus";
    edit.setSelection(2, 1);
    QTest::keyClicks(&edit, "-3");
    EXPECT_EQ(edit.text(), "1e-3");

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new CNumEdit(&window);
    auto* second = new CNumEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    second->setText("75");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_EQ(second->selectedText(), "75") << "Tab selects the whole text";
    QTest::keyClicks(second, "-50");
    EXPECT_EQ(second->text(), "-50");
}

TEST_F(NumEditWidget, PasteKeyDoesNothingButThePasteCommandPastesAsTyped) {
    QApplication::clipboard()->setText("2,5");
    QTest::keyClicks(&edit, "5");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "5");
    // The context menu's paste: the text as if typed at the caret.
    edit.paste();
    EXPECT_EQ(edit.text(), "52.5");
    EXPECT_EQ(edit.cursorPosition(), 4);
}

// A paste or a drop goes through the same rule as typing: a decimal comma is
// the point it stands for, and what typing would refuse stays out.
TEST_F(NumEditWidget, PastedAndDroppedTextIsTakenAsTyped) {
    const numedit::NumEditForm single = numedit::kSinglePointForm;
    struct Case {
        const char* before;
        bool selectAll;  // else the caret at the end
        const char* pasted;
        const numedit::NumEditForm* form;
        const char* after;
    } cases[] = {
        {"", false, "2,5", &numedit::kDefaultForm, "2.5"},
        {"", false, "-1,5e-3", &numedit::kDefaultForm, "-1.5e-3"},
        {"999", true, "2,5", &numedit::kDefaultForm, "2.5"},
        {"999", true, "-1,5e-3", &numedit::kDefaultForm, "-1.5e-3"},
        {"999", true, "-1,5e-3", &single, "-1.5e-3"},
        {"12", false, "-3", &numedit::kDefaultForm, "123"},  // no minus inside a number
        {"12", true, "abc", &numedit::kDefaultForm, "12"},   // nothing taken: the text stays
        {"", false, " 1 000,5 ", &numedit::kDefaultForm, "1000.5"},
    };
    for (const Case& c : cases) {
        CNumEdit target(nullptr, *c.form);
        target.setText(c.before);
        if (c.selectAll) target.selectAll();
        QApplication::clipboard()->setText(c.pasted);
        target.paste();
        EXPECT_EQ(target.text(), c.after) << "pasted " << c.pasted << " into " << c.before;
    }

    // Dropped from elsewhere at the end of the text.
    const struct {
        const char* before;
        const char* dropped;
        const char* after;
    } drops[] = {
        {"", "2,5", "2.5"},
        {"", "-1,5e-3", "-1.5e-3"},
        {"7", "-1,5e-3", "71.5e-3"},
        {"7", "x", "7"},
    };
    for (const auto& d : drops) {
        CNumEdit target;
        target.resize(200, 30);
        target.show();
        target.setText(d.before);
        testing_support::DropText(&target, d.dropped, true);
        EXPECT_EQ(target.text(), d.after) << "dropped " << d.dropped << " into " << d.before;
    }
}

// The program's own texts stand as given; only what the user puts in is
// filtered.
TEST_F(NumEditWidget, TextsSetByTheProgramStandAsGiven) {
    edit.setText("abc");
    EXPECT_EQ(edit.text(), "abc");
    edit.SetValue(-2.5, 2);
    EXPECT_EQ(edit.text(), "-2.50");
    edit.SetExponent(-3, 0);
    EXPECT_EQ(edit.text(), "1.0E-3");
    edit.setCursorPosition(0);
    edit.setText("inf");
    EXPECT_EQ(edit.text(), "inf");
}

// The range message the issue quoted: a pasted "2,5" checks as 2.5.
TEST_F(NumEditWidget, APastedDecimalCommaChecksAsThePointItStandsFor) {
    CNumEdit ranged(nullptr, numedit::ExponentForm(numedit::MessageLanguage::English));
    ranged.rangeCheck = 1;
    ranged.minimum = -9999;
    ranged.maximum = 999999;
    ranged.decimals = 3;
    QApplication::clipboard()->setText("2,5");
    ranged.paste();
    std::string message;
    EXPECT_TRUE(ranged.CheckRange(message)) << message;
    EXPECT_EQ(ranged.GetValue(), 2.5);
}

TEST_F(NumEditWidget, ShowsAndChecksValuesWithTheDialogsLimits) {
    edit.SetValue(2.675, 2);
    EXPECT_EQ(edit.text(), "2.68");
    EXPECT_EQ(edit.decimals, 2);
    edit.rangeCheck = 1;
    edit.minimum = 0;
    edit.maximum = 100;
    edit.setText("150");
    std::string message;
    EXPECT_FALSE(edit.CheckRange(message));
    EXPECT_EQ(message, "数据超范围，请在0.00 - 100.00范围内设置数据！");
    edit.setText("99.5");
    EXPECT_TRUE(edit.CheckRange(message));
    EXPECT_EQ(edit.GetValue(), 99.5);
    EXPECT_EQ(edit.GetDecimals(), 1);
}

// What a user types, key by key, and what the control then holds, reads and
// checks: a decimal comma is the point it stands for, exponents keep working,
// and a value outside the dialog's limits is refused with the limits.
TEST_F(NumEditWidget, TypedEntriesReadAsTheNumbersMeant) {
    const numedit::NumEditForm exponentForm = numedit::ExponentForm(numedit::MessageLanguage::English);
    struct Case {
        const char* typed;
        const numedit::NumEditForm* form;
        const char* text;     // what the control then holds
        double value;         // GetValue, or GetExponent for a "1.0E" text
        const char* message;  // the range check's message, nullptr when the value is within 0 .. 100
    } cases[] = {
        {"2,5", &numedit::kDefaultForm, "2.5", 2.5, nullptr},
        {"-0,25", &numedit::kDefaultForm, "-0.25", -0.25, "数据超范围，请在0.00 - 100.00范围内设置数据！"},
        {"1,5e1", &numedit::kDefaultForm, "1.5e1", 15, nullptr},
        {"2,5,1", &numedit::kSinglePointForm, "2.51", 2.51, nullptr},  // a second mark is refused like a second point
        {"99,99", &numedit::kSinglePointForm, "99.99", 99.99, nullptr},
        {"150,5", &numedit::kFixedMessageForm, "150.5", 150.5, "Data over range, plsease set in 0.000 - 100.000 !"},
        {"1e2", &numedit::kDefaultForm, "1e2", 100, nullptr},
        {"1e3", &numedit::kDefaultForm, "1e3", 1000, "数据超范围，请在0.00 - 100.00范围内设置数据！"},
        {"1.0E+1,5", &exponentForm, "1.0E+1.5", 1.5, nullptr},
        {"1.0E-2,5", &exponentForm, "1.0E-2.5", -2.5, "Data over range, plsease set in 1.0E0.00 - 1.0E100.00!"},
    };
    for (const Case& c : cases) {
        CNumEdit typed(nullptr, *c.form);
        typed.show();
        typed.setFocus();
        typed.rangeCheck = 1;
        typed.minimum = 0;
        typed.maximum = 100;
        typed.decimals = c.form == &numedit::kFixedMessageForm ? 1 : 2;
        QTest::keyClicks(&typed, c.typed);
        EXPECT_EQ(typed.text(), c.text) << c.typed;
        std::string message;
        const bool exponent = typed.IsExponentText() && c.form == &exponentForm;
        EXPECT_DOUBLE_EQ(exponent ? typed.GetExponent() : typed.GetValue(), c.value) << c.typed;
        EXPECT_EQ(exponent ? typed.CheckExponentRange(message) : typed.CheckRange(message), c.message == nullptr)
            << c.typed;
        EXPECT_EQ(message, c.message ? c.message : "") << c.typed;
    }
}

TEST_F(NumEditWidget, TheKeypadsDecimalCommaTypesAPoint) {
    QTest::keyClicks(&edit, "3");
    QTest::keyClick(&edit, Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClicks(&edit, "75");
    EXPECT_EQ(edit.text(), "3.75");
    EXPECT_EQ(edit.GetDecimals(), 2);
}

// The plain decimal edits of the main program's dialogs take the comma too,
// typed or pasted.
TEST_F(NumEditWidget, DecimalEditsOfTheDialogsTakeTheCommaAsTheirPoint) {
    QLineEdit plain;
    plain.setValidator(new numedit::DecimalValidator(&plain));
    plain.show();
    plain.setFocus();
    QTest::keyClicks(&plain, "2,5");
    EXPECT_EQ(plain.text(), "2.5");
    plain.clear();
    QApplication::clipboard()->setText("-12,75");
    plain.paste();
    EXPECT_EQ(plain.text(), "-12.75");
}

// The filter's one rule holds for a drop as for typing: "2,5" after "1.000"
// is no second point, whichever way it comes.
TEST_F(NumEditWidget, ASecondPointStaysOutTypedOrDropped) {
    const numedit::NumEditForm exponentForm = numedit::ExponentForm(numedit::MessageLanguage::English);
    for (const numedit::NumEditForm* form : {&numedit::kDefaultForm, &exponentForm, &numedit::kSinglePointForm}) {
        CNumEdit typed(nullptr, *form);
        typed.show();
        typed.setFocus();
        typed.setText("1.000");
        typed.end(false);
        QTest::keyClicks(&typed, "2,5");
        EXPECT_EQ(typed.text(), "1.00025");
        CNumEdit dropped(nullptr, *form);
        dropped.resize(200, 30);
        dropped.show();
        dropped.setText("1.000");
        testing_support::DropText(&dropped, "2,5", true);
        EXPECT_EQ(dropped.text(), "1.00025");
    }
    // The exponent of a "1.0E" text still takes its own.
    edit.setText("1.0E+2");
    edit.end(false);
    QTest::keyClicks(&edit, ",5");
    EXPECT_EQ(edit.text(), "1.0E+2.5");
}

// Typing ends when the user leaves the edit; a drop on an edit that has no
// focus is never left, so it ends the edit once the drop is done: the
// control, and a plain numeric edit of a dialog, emit editingFinished then.
TEST_F(NumEditWidget, ADropWithoutTheFocusEndsTheEditOnceItIsDone) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* number = new CNumEdit(&window);
    auto* plain = new QLineEdit(&window);
    plain->setValidator(new numedit::DecimalValidator(plain));
    numedit::FinishEditingOnChangeWithoutFocus(plain);
    for (QWidget* w : {static_cast<QWidget*>(other), static_cast<QWidget*>(number), static_cast<QWidget*>(plain)})
        layout->addWidget(w);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QLineEdit* target : {static_cast<QLineEdit*>(number), plain}) {
        target->setText("4.000");
        int finished = 0;
        const auto connection = QObject::connect(target, &QLineEdit::editingFinished, [&] { ++finished; });
        other->setFocus();
        testing_support::DropText(target, "2", false);
        EXPECT_EQ(target->text(), "24.000");
        EXPECT_EQ(finished, 0) << "not inside the drop";
        QApplication::processEvents();
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(target->hasFocus()) << "the focus stays where the user left it";

        // In the edit being typed in, a drop is typing: leaving ends it.
        target->setFocus();
        testing_support::DropText(target, "1", false);
        QApplication::processEvents();
        EXPECT_EQ(target->text(), "124.000");
        EXPECT_EQ(finished, 1);
        QObject::disconnect(connection);
    }
}
