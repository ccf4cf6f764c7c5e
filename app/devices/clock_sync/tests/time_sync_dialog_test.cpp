// The clock synchronisation dialog offscreen: "全部" and the offered ports,
// the preset instrument, OK over a whole port with its summary, and a single
// instrument that was set closing the dialog; the bar at its end and the
// silent instrument named when the summary shows; Cancel and the close button
// while the link waits long for a silent instrument ending the run at once,
// the close button closing the dialog too; single-device mode's wait, which
// shows 取消 for an instrument that does not answer at once.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>

#include "acquisition/instrument.h"
#include "devices/clock_sync/clock_sync_run.h"
#include "devices/clock_sync/time_sync_dialog.h"
#include "devices/upload/device_tool_texts.h"
#include "family_bench.h"
#include "qt_test.h"
#include "recording_prompt.h"
#include "sent_requests.h"
#include "sim/line.h"
#include "sim_link.h"
#include "test_host.h"
#include "text/common_texts.h"

namespace devices {
namespace {

class TimeSyncDialog : public testing_support::QtTest<> {
protected:
    static void SetUpTestSuite() {
        testing_support::QtTest<>::SetUpTestSuite();
        plotparse_test::UseFixedTimeZone();
        families = new plotparse_test::InstalledFamilies;
    }
    static void TearDownTestSuite() {
        delete families;
        families = nullptr;
        testing_support::QtTest<>::TearDownTestSuite();
    }

    void SetUp() override {
        ASSERT_TRUE(app_text::RegisterTextTable(DeviceToolTexts()));
        for (int id : {1, 2}) AddPort(id, {{"meter1", 1}, {"meter2", 2}});
        // Port 2 acquires: it is not offered.
        ports.FindPort(2)->_nState = acquisition::kStateAcquiring;
    }
    void TearDown() override { ports.FindPort(2)->_nState = acquisition::kStateIdle; }

    // Port `id` on the line with these instruments (name, address), ids 1, 2, ...
    acquisition::CQZModule& AddPort(int id, std::initializer_list<std::pair<const char*, int>> instruments,
                                    int baud = 115200) {
        auto port = std::make_unique<acquisition::CQZModule>(host, id, "COM" + std::to_string(id), 0,
                                                             testing_support::LinkParamFor(line.server(), 1, baud));
        int instrumentId = 0;
        for (const auto& [name, address] : instruments) {
            port->AddDevice(std::make_unique<acquisition::CQZEquip>(
                host, ++instrumentId, name, id,
                _tagEquipParam{
                    .Addr = address, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 500, .BKClr = 0}));
        }
        return *ports.AddPort(std::move(port));
    }

    template <class Widget>
    static Widget* Control(const QDialog& dialog, int id) {
        return dialog.findChild<Widget*>(QString::number(id));
    }

    static QStringList Items(const QComboBox& box) {
        QStringList items;
        for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
        return items;
    }

    static plotparse_test::InstalledFamilies* families;
    sim::Line line{sim::Line::Transport::kPty, {{"Y8BS574", 1}, {"Y8BS574", 2}}};
    acquisition_test::TestHost host{families->registry(), true};
    acquisition::CModuleList ports{host.timers};
    text_test::RecordingPrompt prompt;
};
plotparse_test::InstalledFamilies* TimeSyncDialog::families = nullptr;

TEST_F(TimeSyncDialog, OffersIdlePortsAndSummarisesAWholePort) {
    CTimeSyncDlg dialog(ports, -1, -1, nullptr, families->registry());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* portBox = Control<QComboBox>(dialog, IDC_PORT);
    auto* instrumentBox = Control<QComboBox>(dialog, IDC_INSTRUMENT);
    EXPECT_EQ(Items(*portBox), (QStringList{"全部", "COM1"}));
    EXPECT_EQ(Items(*instrumentBox), (QStringList{"全部", "meter1", "meter2"}));
    EXPECT_EQ(instrumentBox->currentText(), "meter1");
    QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
    dialog.grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/time_sync_dialog.png"));

    instrumentBox->setCurrentIndex(0);
    QTest::mouseClick(Control<QPushButton>(dialog, app_text::IDOK_BUTTON), Qt::LeftButton);
    EXPECT_EQ(prompt.said, std::vector<std::string>{"时间同步完成2/2 (成功/全部)！"});
    EXPECT_TRUE(dialog.isVisible());

    portBox->setCurrentIndex(0);
    EXPECT_EQ(Items(*instrumentBox), QStringList{"全部"});
    portBox->setCurrentIndex(1);
    instrumentBox->setCurrentIndex(2);
    QTest::mouseClick(Control<QPushButton>(dialog, app_text::IDOK_BUTTON), Qt::LeftButton);
    EXPECT_EQ(prompt.said.back(), "时间同步成功！");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(TimeSyncDialog, AWholePortEndsWithTheBarAtItsEndAndNamesTheSilentInstrument) {
    AddPort(3, {{"meter1", 1}, {"silent", 9}, {"meter2", 2}});
    CTimeSyncDlg dialog(ports, 3, 0, nullptr, families->registry());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* bar = Control<QProgressBar>(dialog, IDC_PROGRESS);
    bool barShown = false;
    int barValue = -1;
    prompt.onInform = [&] {
        barShown = bar->isVisible();
        barValue = bar->value();
        EXPECT_EQ(bar->maximum(), 3);
    };
    QTest::mouseClick(Control<QPushButton>(dialog, app_text::IDOK_BUTTON), Qt::LeftButton);
    EXPECT_EQ(prompt.said,
              std::vector<std::string>{
                  "时间同步完成2/3 (成功/全部)！\n以下仪表的时间未同步：\nCOM3/silent（获取仪表串号失败！）"});
    EXPECT_TRUE(barShown);
    EXPECT_EQ(barValue, 3);
    EXPECT_FALSE(bar->isVisible());
}

// At 1200 baud the link waits over ten seconds for a reply. The first
// instrument is silent and, nobody on the line having answered, is asked
// with that wait: Cancel, or the close button, is clicked then. Cancel leaves
// the dialog for another try; the close button closes it after the summary.
TEST_F(TimeSyncDialog, CancelEndsARunAtOnceAndTheSummaryCountsWhatWasDone) {
    const acquisition::CQZModule& port = AddPort(3, {{"silent", 9}, {"meter1", 1}, {"meter2", 2}}, 1200);
    const int ownWait = CModbusR(&port.Param()).ReplyTimeoutMs();
    ASSERT_GE(ownWait, 10000);
    struct Case {
        const char* what;
        void (*end)(CTimeSyncDlg&);
        bool staysOpen;
    } cases[] = {
        {"取消",
         [](CTimeSyncDlg& dialog) {
             QTest::mouseClick(Control<QPushButton>(dialog, app_text::IDCANCEL_BUTTON), Qt::LeftButton);
         },
         true},
        {"the close button", [](CTimeSyncDlg& dialog) { dialog.close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.said.clear();
        CTimeSyncDlg dialog(ports, 3, 0, nullptr, families->registry());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        using Clock = std::chrono::steady_clock;
        Clock::time_point clicked{};
        Clock::time_point told{};
        bool openWhenTold = false;
        std::atomic<bool> cancelPosted{false};
        const clock_sync_test::SentRequests sent([&](const clock_sync_test::SentRequest& request) {
            if (request.address != 9 || request.waitMs != ownWait || cancelPosted.exchange(true)) return;
            QMetaObject::invokeMethod(
                &dialog,
                [&] {
                    clicked = Clock::now();
                    c.end(dialog);
                },
                Qt::QueuedConnection);
        });
        prompt.onInform = [&] {
            told = Clock::now();
            openWhenTold = dialog.isVisible();
        };
        QTest::mouseClick(Control<QPushButton>(dialog, app_text::IDOK_BUTTON), Qt::LeftButton);
        ASSERT_TRUE(cancelPosted);
        // The silent one was being asked: it was tried, and not confirmed.
        EXPECT_EQ(prompt.said, std::vector<std::string>{"时间同步已取消：完成0/3 (成功/全部)，3台未同步！\n"
                                                        "以下仪表的时间未同步：\n"
                                                        "COM3/silent（取消时正在同步，未确认）\n"
                                                        "COM3/meter1、COM3/meter2（已取消，未尝试）"});
        // Well under the wait it cut, however busy the machine.
        EXPECT_LT(told - clicked, std::chrono::milliseconds(ownWait / 4));
        // Nothing was asked after the stop.
        EXPECT_EQ(sent.WaitsTo(9).size(), 2u);
        EXPECT_TRUE(sent.WaitsTo(1).empty());
        EXPECT_TRUE(openWhenTold) << "the summary is read over the dialog";
        EXPECT_EQ(dialog.isVisible(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_TRUE(Control<QPushButton>(dialog, app_text::IDOK_BUTTON)->isEnabled());
        } else {
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
    }
}

// Single-device mode: an instrument that answers is set; a silent one on a
// slow line shows the wait after a moment, and its 取消 ends the run at once.
TEST_F(TimeSyncDialog, ASingleInstrumentIsSetAndASilentOnesLongWaitCanBeCancelled) {
    const auto waitingWindow = [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "clockSyncWaiting" && widget->isVisible())
                return qobject_cast<QProgressDialog*>(widget);
        }
        return static_cast<QProgressDialog*>(nullptr);
    };
    EXPECT_EQ(SyncClockWaiting(ports, 1, 1, nullptr, families->registry()).message, "时间同步成功！");

    const acquisition::CQZModule& port = AddPort(3, {{"silent", 9}}, 1200);
    const int ownWait = CModbusR(&port.Param()).ReplyTimeoutMs();
    ASSERT_GE(ownWait, 10000);
    using Clock = std::chrono::steady_clock;
    Clock::time_point clicked{};
    bool shown = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QProgressDialog* waiting = waitingWindow();
        if (waiting == nullptr || shown) return;
        shown = true;
        EXPECT_EQ(waiting->windowTitle().toStdString(), app_text::DialogText(IDD_TIME_SYNC, 0));
        clicked = Clock::now();
        QTest::mouseClick(waiting->findChild<QPushButton*>(), Qt::LeftButton);
    });
    look.start(5);
    const ClockSyncOutcome outcome = SyncClockWaiting(ports, 3, 1, nullptr, families->registry());
    const Clock::time_point told = Clock::now();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.message, "时间同步已取消，该仪表的时间未同步！");
    // Well under the wait it cut, however busy the machine.
    EXPECT_LT(told - clicked, std::chrono::milliseconds(ownWait / 4));
    EXPECT_EQ(waitingWindow(), nullptr);
}

}  // namespace
}  // namespace devices
