// The monitor window offscreen: a real link's frames become rows in the send
// and receive colours once started, the export asks for its file in the
// program's words where the other save dialogs start, and closing the window
// during an export of a large table stops and joins the export, leaving no
// file.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "devices/monitor/monitor_dialog.h"
#include "devices/upload/device_tool_texts.h"
#include "platform/folders.h"
#include "qt_test.h"
#include "recording_prompt.h"
#include "settings/app_folders.h"
#include "settings/config_settings.h"
#include "settings/settings_files.h"
#include "sim/server.h"
#include "sim_link.h"

namespace devices {
namespace {

namespace fs = std::filesystem;

class MonitorDialog : public testing_support::QtTest<> {
protected:
    void SetUp() override { ASSERT_TRUE(app_text::RegisterTextTable(DeviceToolTexts())); }
    text_test::RecordingPrompt prompt;
};

TEST_F(MonitorDialog, ShowsALinksFramesInTheirColoursAndExports) {
    sim::Slave slave(1);
    const auto server = sim::Server::StartPty(slave);
    CMonitorDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CModbusR link;
    testing_support::OpenLinkTo(link, *server);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(IDC_MONITOR_START)), Qt::LeftButton);
    for (uint8_t n = 0; n < 5; ++n) {
        const uint8_t request[] = {1, 3, 0, n, 0, 1};
        uint8_t reply[16];
        ASSERT_GT(link.WriteComm(request, sizeof request), 0);
        ASSERT_EQ(link.ReadComm(reply, sizeof reply), 5);
    }
    ASSERT_TRUE(testing_support::WaitFor([&] { return dialog.Table().Rows().size() == 10; }));
    auto* view = dialog.findChild<QTableView*>(QString::number(IDC_FRAME_LIST));
    EXPECT_EQ(view->model()->rowCount(), 10);
    EXPECT_EQ(view->model()->index(0, 2).data().toString(), "Send");
    EXPECT_EQ(view->model()->index(0, 3).data().toString(), "01 03 00 00 00 01 84 0A");
    EXPECT_EQ(view->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(225, 162, 252));
    EXPECT_EQ(view->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(216, 211, 198));
    QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
    dialog.grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/monitor_dialog.png"));

    QSignalSpy finished(&dialog, &CMonitorDlg::exportFinished);
    const std::string path = platform::ApplicationDataFolder() + "/frames.csv";
    dialog.ExportTo(path);
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(finished.at(0).at(0).toInt(), static_cast<int>(ExportResult::Written));
    EXPECT_EQ(prompt.said, std::vector<std::string>{"Excel导出完成！"});
    EXPECT_TRUE(fs::exists(path));
}

// The export's save dialog as the user meets it: its title, first folder and
// proposed name; cancelled, it leaves the export button as it was.
TEST_F(MonitorDialog, TheExportAsksInTheProgramsWordsWhereTheOtherSaveDialogsStart) {
    fs::remove(app_settings::ConfigFilePath());  // no folder chosen yet
    CMonitorDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* exportButton = dialog.findChild<QPushButton*>(QString::number(IDC_EXPORT));
    struct Shown {
        QString title, folder, file;
    };
    const auto ask = [&] {
        Shown shown;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* save = dialog.findChild<QFileDialog*>(QStringLiteral("exportDialog"));
            if (save == nullptr || !save->isVisible()) return;
            shown = {save->windowTitle(), save->directory().absolutePath(), save->selectedFiles().value(0)};
            save->grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/monitor_export_dialog.png"));
            save->reject();
        });
        answer.start(20);
        QTest::mouseClick(exportButton, Qt::LeftButton);
        return shown;
    };
    QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
    const Shown first = ask();
    EXPECT_EQ(first.title.toStdString(), "导出通讯数据");
    EXPECT_EQ(first.folder.toStdString(), GetUserDataFolderPath()) << "not the working folder";
    EXPECT_EQ(QFileInfo(first.file).fileName(), "Untitled01.csv");
    EXPECT_EQ(QFileInfo(first.file).absolutePath(), first.folder);
    EXPECT_TRUE(exportButton->isEnabled());
    EXPECT_FALSE(dialog.Exporting());

    // Once a file was opened elsewhere, the dialog starts in its folder.
    const std::string elsewhere = platform::ApplicationDataFolder() + "历史";
    fs::create_directories(elsewhere);
    SaveLastDir(elsewhere + "/a.TMX");
    EXPECT_EQ(ask().folder.toStdString(), elsewhere);
    EXPECT_TRUE(prompt.said.empty() && prompt.warned.empty());
}

// The export waits before it writes until the dialog's end has asked it to
// stop, so the end comes while it runs however fast the machine (an end that
// never asks lets it write after half a minute, and the file shows it).
TEST_F(MonitorDialog, ClosingDuringAnExportJoinsItAndLeavesNoFile) {
    const std::string path = platform::ApplicationDataFolder() + "/big.csv";
    {
        auto dialog = std::make_unique<CMonitorDlg>();
        dialog->SetBeforeExport([](const std::atomic<bool>& stop) {
            for (int waited = 0; !stop && waited < 30000; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDC_MONITOR_START)), Qt::LeftButton);
        // A large table straight from the links' observer.
        const std::vector<uint8_t> data(200, 0x7E);
        for (int n = 0; n < 20000; ++n) {
            dialog->Queue().OnFrame({wirelink::TrafficDirection::kSent, std::chrono::system_clock::now(), data.data(),
                                     data.size(), 0, 2, static_cast<int>(data.size()), nullptr});
        }
        dialog->Poll();
        dialog->ExportTo(path);
        EXPECT_TRUE(dialog->Exporting());
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(prompt.said.empty());
}

}  // namespace
}  // namespace devices
