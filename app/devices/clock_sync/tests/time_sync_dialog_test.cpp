// The clock synchronisation dialog offscreen: "全部" and the offered ports,
// the preset instrument, OK over a whole port with its summary, and a single
// instrument that was set closing the dialog.
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "acquisition/instrument.h"
#include "devices/clock_sync/time_sync_dialog.h"
#include "devices/upload/device_tool_texts.h"
#include "family_bench.h"
#include "qt_test.h"
#include "recording_prompt.h"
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
        for (int id : {1, 2}) {
            auto port = std::make_unique<acquisition::CQZModule>(host, id, "COM" + std::to_string(id), 0,
                                                                 testing_support::LinkParamFor(line.server()));
            for (int address : {1, 2}) {
                port->AddDevice(std::make_unique<acquisition::CQZEquip>(
                    host, address, "meter" + std::to_string(address), id,
                    _tagEquipParam{
                        .Addr = address, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 500, .BKClr = 0}));
            }
            ports.AddPort(std::move(port));
        }
        // Port 2 acquires: it is not offered.
        ports.FindPort(2)->_nState = acquisition::kStateAcquiring;
    }
    void TearDown() override { ports.FindPort(2)->_nState = acquisition::kStateIdle; }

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
    auto* portBox = dialog.findChild<QComboBox*>(QString::number(IDC_PORT));
    auto* instrumentBox = dialog.findChild<QComboBox*>(QString::number(IDC_INSTRUMENT));
    EXPECT_EQ(Items(*portBox), (QStringList{"全部", "COM1"}));
    EXPECT_EQ(Items(*instrumentBox), (QStringList{"全部", "meter1", "meter2"}));
    EXPECT_EQ(instrumentBox->currentText(), "meter1");
    QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
    dialog.grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/time_sync_dialog.png"));

    instrumentBox->setCurrentIndex(0);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(app_text::IDOK_BUTTON)), Qt::LeftButton);
    EXPECT_EQ(prompt.said, std::vector<std::string>{"时间同步完成2/2 (成功/全部)！"});
    EXPECT_TRUE(dialog.isVisible());

    portBox->setCurrentIndex(0);
    EXPECT_EQ(Items(*instrumentBox), QStringList{"全部"});
    portBox->setCurrentIndex(1);
    instrumentBox->setCurrentIndex(2);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(app_text::IDOK_BUTTON)), Qt::LeftButton);
    EXPECT_EQ(prompt.said.back(), "时间同步成功！");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace devices
