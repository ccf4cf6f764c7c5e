// The widget on the offscreen platform: keys go through the filter, editing
// keys and shortcuts keep working, and a paste key does nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "numedit/num_edit.h"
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

TEST_F(NumEditWidget, PasteKeyDoesNothingButThePasteCommandStillPastes) {
    QApplication::clipboard()->setText("abc");
    QTest::keyClicks(&edit, "5");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "5");
    // The context menu's paste is not filtered: the clipboard did hold the text.
    edit.paste();
    EXPECT_EQ(edit.text(), "5abc");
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
