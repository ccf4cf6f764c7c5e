// The input page and its calibration dialog as widgets, offscreen: the
// "Correct" button opens the dialog over the page, a point typed and left
// with OK still being typed reaches the image, a value out of range is
// refused with the message, and the unit box takes both a pick and a typed
// unit. Pictures of the page and the dialog are kept among the test artifacts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "bound_dialog.h"
#include "input_record.h"
#include "layout.h"
#include "messages.h"
#include "pages.h"
#include "qt_test.h"
#include "t6bs_models.h"
#include "t6bs_places.h"
#include "t6bs_texts.h"
#include "tseries_manager.h"

namespace {

using namespace t6bs;
using namespace t6bs_test;
namespace in = tseries::input;

// The input page is the third of the page table.
constexpr int kInputPageIndex = 2;

// Takes the place of the message boxes, so that no test waits for a user. It keeps each text in
// order and answers every question with yes.
class RecordedMessages : public cfg::IMessages {
public:
    void Inform(QWidget*, const std::string& text) override { texts.push_back(text); }
    bool Ask(QWidget*, const std::string& text) override {
        texts.push_back(text);
        return true;
    }
    std::vector<std::string> texts;
};

class InputPageQt : public testing_support::QtTest<> {
protected:
    void SetUp() override {
        // The application keeps a pointer to this fixture's member, so TearDown must take it back
        // before the fixture is destroyed.
        cfg::SetMessages(&messages);
        QDir().mkpath(TAVERIC_TEST_ARTIFACT_DIR);
    }
    void TearDown() override {
        cfg::SetMessages(nullptr);
        // The dialog driver is a lambda that refers to local variables of the test, so it must not
        // stay installed once the test is over. TearDown also runs after a failed ASSERT.
        cfg::SetDialogDriver(nullptr);
    }
    // Reads the image the way the host does, by saving it. Image offsets can be used on the result
    // because the image lies at the start of the saved configuration.
    std::vector<uint8_t> Image(IDevManager& manager) {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(manager.GetConfigSize()));
        manager.SaveToBuffer(reinterpret_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
        return bytes;
    }
    // Moving the focus here also ends the editing of the field that had it before, and that is
    // when the earlier value is checked. The text typed here stays unfinished until the focus
    // moves on or the dialog is closed.
    static void Type(QLineEdit* edit, const char* text) {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    static std::string Artifact(const std::string& name) {
        return std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/" + name + ".png";
    }

    RecordedMessages messages;
};

TEST_F(InputPageQt, CorrectOpensTheCalibrationOfTheChannel) {
    for (const cfg::TextTable* texts : {&EnglishTexts(), &ChineseTexts()}) {
        // The language is told by the address of the table, not by its content.
        const bool english = texts == &EnglishTexts();
        auto manager = tseries::CreateManager(kT6BS776, PageKinds(), *texts);
        manager->InitDefault();
        QWidget host;
        QWidget* page = manager->CreatePage(kInputPageIndex, &host);
        ASSERT_NE(page, nullptr);
        page->resize(640, 420);
        page->show();
        page->grab().save(QString::fromStdString(Artifact(std::string("input_") + (english ? "en" : "cn"))));

        messages.texts.clear();
        // The driver has to be in place before the button is clicked, since it runs while the
        // click is being handled.
        cfg::SetDialogDriver([&](cfg::CBoundDialog& dialog) {
            // Focus changes reach the edit fields only in the active window, and Type depends on
            // them.
            QApplication::setActiveWindow(&dialog);
            auto* sections = qobject_cast<QComboBox*>(dialog.Control(tseries::CalibrationDialog::kSectionId));
            ASSERT_NE(sections, nullptr);
            EXPECT_EQ(sections->count(), 11);
            EXPECT_FALSE(dialog.Control(tseries::CalibrationDialog::MeasuredId(0))->isEnabled());
            // Qt sends this signal only for a user's pick, not when the index is set by code, so
            // the test sends it itself. Two sections need three points: 0 to 2 become enabled and
            // 3 stays disabled.
            emit sections->activated(2);
            EXPECT_TRUE(dialog.Control(tseries::CalibrationDialog::MeasuredId(2))->isEnabled());
            EXPECT_FALSE(dialog.Control(tseries::CalibrationDialog::MeasuredId(3))->isEnabled());
            auto* high = qobject_cast<QLineEdit*>(dialog.Control(tseries::CalibrationDialog::CalibratedId(0)));
            // One hundredth above the limit. It is refused when the next Type takes the focus
            // away, and the field then shows 0.00 again.
            Type(high, "300.01");
            Type(qobject_cast<QLineEdit*>(dialog.Control(tseries::CalibrationDialog::MeasuredId(0))), "4.5");
            EXPECT_EQ(high->text().toStdString(), "0.00");
            // Still being edited when OK is clicked. A click made by code does not move the focus,
            // so the dialog itself must take over the pending text.
            Type(qobject_cast<QLineEdit*>(dialog.Control(tseries::CalibrationDialog::CalibratedId(1))), "-12.34");
            dialog.adjustSize();
            dialog.grab().save(QString::fromStdString(Artifact(std::string("calibration_") + (english ? "en" : "cn"))));
            dialog.findChild<QPushButton*>("1")->click();
        });
        page->findChild<QPushButton*>("5059")->click();
        // Exactly one message: the value out of range. The other two entries were accepted
        // silently.
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], english ? "Data over range, plsease set in -99.99 - 300.00!"
                                             : "数据超范围，请在-99.99 - 300.00范围内设置数据！");
        const std::vector<uint8_t> image = Image(*manager);
        EXPECT_EQ(image[kCalibrationAt], 2);
        // 4.5 is stored in hundredths as 450 = 0x01C2, low byte first: 0xC2, then 0x01.
        EXPECT_EQ(image[kCalibrationAt + 2], 450 & 0xFF);
        EXPECT_EQ(image[kCalibrationAt + 3], 450 >> 8);
        // -12.34 is stored as -1234, or 0xFB2E. The two bytes join to the positive number 64302,
        // and the cast to 16 bits brings the sign back.
        const int16_t corrected = static_cast<int16_t>(image[kCalibrationAt + 26] | image[kCalibrationAt + 27] << 8);
        EXPECT_EQ(corrected, -1234);
    }
}

TEST_F(InputPageQt, TheUnitBoxTakesAPickAndATypedUnit) {
    auto manager = tseries::CreateManager(kT6BS776, PageKinds(), EnglishTexts());
    manager->InitDefault();
    QWidget host;
    QWidget* page = manager->CreatePage(kInputPageIndex, &host);
    page->show();
    auto* unit = page->findChild<QComboBox*>("5133");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->currentText().toStdString(), "%");
    emit unit->activated(1);  // t/h
    EXPECT_EQ(Image(*manager)[kInputAt + in::kUnit], 't');
    Type(unit->lineEdit(), "kPa");
    // Return ends the editing, so the typed unit is stored without the focus having to leave the
    // box.
    QTest::keyClick(unit->lineEdit(), Qt::Key_Return);
    const std::vector<uint8_t> image = Image(*manager);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[kInputAt + in::kUnit]), 3), "kPa");
    // The unit must be closed by a zero directly after its three letters.
    EXPECT_EQ(image[kInputAt + in::kUnit + 3], 0);
}

}  // namespace
