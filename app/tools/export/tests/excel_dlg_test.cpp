// The export dialog offscreen: its checks, a finished export, a cancelled one
// and a dialog closed while its thread writes (under AddressSanitizer this
// shows any use of the dialog after it went).
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "export_fixture.h"
#include "step_gate.h"
#include "text/common_texts.h"
#include "tools/export/excel_dlg.h"
#include "tools/export/export_texts.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_texts.h"

namespace export_test {
namespace {

using namespace sheet_export;
using testing_support::WaitFor;
using views_test::kFirst;
using views_test::kInterval;
using views_test::kLast;

template <typename W>
W* Find(QWidget& dialog, int control) {
    W* widget = dialog.findChild<W*>(QString::number(control));
    EXPECT_NE(widget, nullptr) << "control " << control;
    return widget;
}

void Click(QWidget& dialog, int control) {
    if (auto* button = Find<QAbstractButton>(dialog, control)) QTest::mouseClick(button, Qt::LeftButton);
}

// The export's value of channel 0 at the middle record waits at the gate,
// so a click or a close comes while the export goes on, however fast the
// machine.
constexpr int64_t kHeldAt = kFirst + int64_t{kInterval} * 500;
std::function<int(int, double*, double*, int, uint64_t)> HeldValues(testing_support::StepGate& held) {
    return [&held](int mode, double* value, double* fraction, int channel, uint64_t time) {
        if (channel == 0 && static_cast<int64_t>(time) == kHeldAt) held.Pass();
        return ExportChannelValues(mode, value, fraction, channel, time);
    };
}

class ExcelDialog : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        views::dialogs::SetDialogMessageHook(
            [this](const std::string& text, const std::string&) { errors.push_back(text); });
    }
    void TearDown() override { views::dialogs::SetDialogMessageHook({}); }

    void Prepare(CExcelDlg& dialog, std::shared_ptr<acquisition::CDataManager> data, const std::string& name) {
        dialog.SetDataManager(std::move(data));
        dialog.SetPathChooser([this, name](QWidget*) {
            ++asked;
            return Path(name);
        });
        dialog.SetInformer([this](QWidget*, const std::string& text) { informed.push_back(text); });
    }

    std::vector<std::string> errors;
    std::vector<std::string> informed;
    int asked = 0;
};

TEST_F(ExcelDialog, RefusedRequestsStartNothing) {
    CExcelDlg dialog;
    Prepare(dialog, OpenExportFile(), "x.xlsx");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    views_test::KeepPicture(dialog.grab().toImage(), "excel_dialog");
    for (QLabel* label : dialog.findChildren<QLabel*>()) EXPECT_GE(label->width(), label->sizeHint().width());
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_EQ(Find<QLabel>(dialog, 1060)->text().toStdString(), "2023-11-14 22:13:20\n2023-11-15 00:59:50");
    EXPECT_FALSE(Find<QAbstractButton>(dialog, app_text::IDCANCEL_BUTTON)->isEnabled());

    dialog.SetRange(kFirst + 100, kFirst - 10);
    Click(dialog, 1058);
    dialog.SetRange(kFirst, kLast + 1);
    Click(dialog, 1058);
    dialog.SetRange(kFirst, kLast);
    Find<QLineEdit>(dialog, 1062)->setText("0");
    Click(dialog, 1058);
    EXPECT_EQ(errors, (std::vector<std::string>{app_text::LoadString(views::dialogs::kTextStartOutOfRange),
                                                app_text::LoadString(views::dialogs::kTextEndOutOfRange),
                                                app_text::LoadString(views::dialogs::kTextFilterStep)}));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(dialog.Exporting());
    // Esc neither closes the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ExcelDialog, ExportsTheRangeAndSaysSo) {
    CExcelDlg dialog;
    Prepare(dialog, OpenExportFile(), "all.xlsx");
    dialog.SetRange(kLast, kFirst);  // either order
    dialog.show();
    Find<QLineEdit>(dialog, 1062)->setText("100");
    Click(dialog, 1058);
    ASSERT_TRUE(WaitFor([&] { return !dialog.Exporting() && !informed.empty(); }));
    EXPECT_EQ(informed, std::vector<std::string>{ExportString(kTextDone)});
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(dialog.LastOutcome().rows, 10u);  // records 0, 100, .. 900
    EXPECT_EQ(Listing(), std::vector<std::string>{"all.xlsx"});
    EXPECT_TRUE(Find<QAbstractButton>(dialog, 1058)->isEnabled());
    EXPECT_FALSE(Find<QAbstractButton>(dialog, app_text::IDCANCEL_BUTTON)->isEnabled());
}

TEST_F(ExcelDialog, CancelStopsTheRunAndKeepsTheDialog) {
    testing_support::StepGate held;
    CExcelDlg dialog;
    const auto letGo = qScopeGuard([&held] { held.Open(); });  // before the dialog waits for its thread
    Prepare(dialog, Open(FillExportChannels, HeldValues(held)), "cancelled.xlsx");
    dialog.SetRange(kFirst, kLast);
    dialog.show();
    Click(dialog, 1058);
    ASSERT_TRUE(dialog.Exporting());
    auto* progress = Find<QProgressBar>(dialog, 1050);
    ASSERT_TRUE(WaitFor([&] { return held.Holding() && progress->value() > 0; }));
    Click(dialog, app_text::IDCANCEL_BUTTON);
    held.Open();
    ASSERT_TRUE(WaitFor([&] { return !dialog.Exporting(); }));
    EXPECT_EQ(dialog.LastOutcome().status, ExportStatus::Cancelled);
    EXPECT_TRUE(informed.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(Listing().empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(progress->value(), 0);
}

// The close waits for the thread on the window thread, so the export is let
// go on just before it; from then on each value of channel 0 costs 10 ms:
// the half of the export left would take 5 s, and the close's cancel comes
// within its first call.
TEST_F(ExcelDialog, ClosingDuringAnExportStopsItFirst) {
    testing_support::StepGate held;
    std::atomic<bool> closing{false};
    QPointer<CExcelDlg> dialog = new CExcelDlg;
    const auto letGo = qScopeGuard([&] {
        held.Open();
        delete dialog.data();  // a dialog left by a failed step still runs on what this test holds
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    Prepare(*dialog,
            Open(FillExportChannels,
                 [&closing, values = HeldValues(held)](int mode, double* value, double* fraction, int channel,
                                                       uint64_t time) {
                     if (channel == 0 && closing) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                     return values(mode, value, fraction, channel, time);
                 }),
            "closed.xlsx");
    dialog->SetRange(kFirst, kLast);
    dialog->show();
    Click(*dialog, 1058);
    auto* progress = Find<QProgressBar>(*dialog, 1050);
    ASSERT_TRUE(WaitFor([&] { return held.Holding() && progress->value() > 0; }));
    closing = true;
    held.Open();
    dialog->close();
    ASSERT_TRUE(WaitFor([&] { return dialog.isNull(); }));
    // Whatever the thread had posted is dropped with the dialog.
    QTest::qWait(50);
    EXPECT_TRUE(informed.empty());
    EXPECT_TRUE(Listing().empty());
}

}  // namespace
}  // namespace export_test
