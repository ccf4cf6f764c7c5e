// The host end to end on the offscreen platform against the simulated K04T77x,
// over a pseudo-terminal and loopback TCP, in both language builds: a saved
// file that opens again, cancelling, failures that name the link (a silent one
// at once), the firmware version asked for when none is set, the status line
// and the file dialogs. (Upload, edit and download of every plug-in:
// host_models_test.cpp.)
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "host_test_support.h"
#include "link_panel.h"
#include "temp_folder.h"
#include "unused_port.h"

namespace cfghost {
namespace {

using cfghost_testing::RunTransfer;
using cfghost_testing::StartTransfer;
using cfghost_testing::WaitFor;

// A language build and a transport.
using Setting = std::tuple<const char*, bool>;

class HostSimulator : public cfghost_testing::HostTest<testing::TestWithParam<Setting>> {
protected:
    HostSimulator() : instrument(std::get<1>(GetParam())) {
        options = instrument.Options(std::get<0>(GetParam()));
        options.version = "V1156";
    }

    bool Chinese() const { return std::string(std::get<0>(GetParam())) == "cn"; }

    cfghost_testing::SimulatedInstrument instrument;
    HostOptions options;
};

void LeaveField(QLineEdit* edit, const char* text) {
    edit->setText(text);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(edit, &focusOut);
}

TEST_P(HostSimulator, SavedConfigurationOpensAgainWithItsEdits) {
    testing_support::TempFolder folder;
    const std::string file = folder.path() + "/k04t77x.cfg";
    {
        HostWindow host(options);
        ASSERT_TRUE(RunTransfer(host, true));
        ASSERT_EQ(host.LastResult(), 0);
        auto* tag = host.Pages()->widget(0)->findChild<QLineEdit*>("5063");
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->text(), "FT-101");
        LeaveField(tag, "FT-101A");
        ASSERT_TRUE(host.SaveConfigFile(file));
        EXPECT_FALSE(host.HasUnsavedEdits()) << "saved";
    }
    HostWindow host(options);
    ASSERT_TRUE(host.OpenConfigFile(file));
    ASSERT_EQ(host.Pages()->count(), 3);
    EXPECT_EQ(host.Pages()->widget(0)->findChild<QLineEdit*>("5063")->text(), "FT-101A");
    EXPECT_TRUE(messages.informed.empty()) << messages.First();
    EXPECT_TRUE(messages.asked.empty());
}

TEST_P(HostSimulator, CancelStopsTheUploadAndShowsNoPages) {
    // Every reply late, so that the upload is still under way when the cancel comes.
    instrument.server->Inject(sim::Fault{.kind = sim::Fault::kLateReply, .delayMs = 100, .count = 100000});
    HostWindow host(options);
    ASSERT_TRUE(StartTransfer(host, true));
    EXPECT_TRUE(host.CancelButton()->isEnabled());
    // Once the transfer is under way (it clears the cancel flag when it starts).
    ASSERT_TRUE(WaitFor([&] { return host.ProgressBar()->value() > 0 || !host.Busy(); }));
    host.CancelButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !host.Busy(); }));
    EXPECT_EQ(host.LastResult(), 2);
    EXPECT_EQ(host.Pages()->count(), 0);
    EXPECT_FALSE(host.CancelButton()->isEnabled());
    // The user's own cancel needs no box: the status line says it.
    EXPECT_TRUE(messages.informed.empty()) << messages.First();
    EXPECT_EQ(host.StatusLine()->text().toStdString(), Chinese() ? "上传已取消" : "Upload cancelled");
    testing_support::TempFolder folder;
    EXPECT_FALSE(host.SaveConfigFile(folder.path() + "/partial.cfg")) << "a cancelled upload leaves nothing to save";
}

TEST_P(HostSimulator, ADownloadCannotBeCancelled) {
    HostWindow host(options);
    ASSERT_TRUE(RunTransfer(host, true));
    LeaveField(host.Pages()->widget(0)->findChild<QLineEdit*>("5052"), "3.5");
    ASSERT_TRUE(StartTransfer(host, false));  // each write frame is followed by half a second's pause
    EXPECT_TRUE(host.Busy());
    EXPECT_FALSE(host.CancelButton()->isEnabled()) << "a download never reads the cancel cell";
    ASSERT_TRUE(WaitFor([&] { return !host.Busy(); }));
    EXPECT_EQ(host.LastResult(), 0) << messages.First();
    EXPECT_EQ(instrument.DataBytes(cfghost_testing::kFilterAt, 2), (std::vector<uint8_t>{35, 0}));
}

TEST_P(HostSimulator, AFailureNamesThePlaceAndTheAddressAndKeepsWhatIsShown) {
    HostWindow host(options);
    ASSERT_TRUE(RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    host.SetReplyTimeout(150);
    host.Panel()->findChild<QSpinBox*>("address")->setValue(7);  // the instrument answers at address 1 only
    ASSERT_TRUE(RunTransfer(host, true));
    EXPECT_EQ(host.LastResult(), 1);
    ASSERT_EQ(messages.informed.size(), 1u);
    const std::string& text = messages.First();
    EXPECT_NE(text.find(instrument.Place()), std::string::npos) << text;
    EXPECT_NE(text.find(Chinese() ? "地址 7" : "address 7"), std::string::npos) << text;
    EXPECT_EQ(text.rfind(Chinese() ? "上传失败" : "Upload failed", 0), 0u) << text;
    // With the box closed, the status line still says why in short, the box whole in its tooltip.
    const std::string status = host.StatusLine()->text().toStdString();
    EXPECT_EQ(status.rfind(Chinese() ? "上传失败。" : "Upload failed. ", 0), 0u) << status;
    EXPECT_NE(status.find(Chinese() ? "仪表未及时应答" : "the instrument did not answer in time"), std::string::npos)
        << status;
    EXPECT_EQ(host.StatusLine()->toolTip().toStdString(), text);
    ASSERT_EQ(host.Pages()->count(), 3) << "the configuration uploaded before is still there";
    EXPECT_EQ(host.Pages()->widget(0)->findChild<QLineEdit*>("5063")->text(), "FT-101");
    EXPECT_TRUE(host.DownloadAction()->isEnabled());
}

TEST_P(HostSimulator, AFailureGivesTheInstrumentsExceptionText) {
    HostWindow host(options);
    ASSERT_TRUE(RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    LeaveField(host.Pages()->widget(0)->findChild<QLineEdit*>("5052"), "3.5");
    instrument.server->Inject(sim::Fault{.kind = sim::Fault::kExceptionReply, .exceptionCode = 6, .count = 3});
    ASSERT_TRUE(RunTransfer(host, false));
    EXPECT_EQ(host.LastResult(), 1);
    ASSERT_EQ(messages.informed.size(), 1u);
    const std::string& text = messages.First();
    // The plug-in says which frame met the exception; the host does not say it again.
    const std::string code = Chinese() ? "异常码 6" : "exception 6";
    const std::size_t named = text.find(code);
    EXPECT_NE(named, std::string::npos) << text;
    EXPECT_EQ(text.find(code, named + 1), std::string::npos) << text;
    EXPECT_NE(text.find(instrument.Place()), std::string::npos) << text;
    EXPECT_NE(host.StatusLine()->text().toStdString().find(code), std::string::npos)
        << host.StatusLine()->text().toStdString();
    EXPECT_TRUE(host.HasUnsavedEdits()) << "the edit is still to be downloaded";
}

// After a failed upload the link does not open: the box and the status line
// name the place and the system's reason, in the build's language.
TEST_P(HostSimulator, ALinkThatCannotOpenSaysWhereAndWhy) {
    HostWindow host(options);
    host.SetReplyTimeout(150);
    host.Panel()->findChild<QSpinBox*>("address")->setValue(7);  // the instrument answers at address 1 only
    ASSERT_TRUE(RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 1);
    ASSERT_EQ(host.StatusLine()->text().toStdString().rfind(Chinese() ? "上传失败" : "Upload failed", 0), 0u);
    messages.informed.clear();

    const int closedPort = testing_support::UnusedLoopbackPort();
    const struct {
        LinkChoice link;
        std::string place;
        int error;
        const char* chinese;
    } kCases[] = {
        {{.tcp = false, .port = "/dev/pts/999999", .address = 1}, "/dev/pts/999999", ENOENT, "文件或文件夹不存在"},
        {{.tcp = false, .port = "/dev/null", .address = 1}, "/dev/null", ENOTTY, "不是串口或终端设备"},
        {{.tcp = true, .host = "127.0.0.1", .tcpPort = closedPort, .address = 1},
         "127.0.0.1:" + std::to_string(closedPort),
         ECONNREFUSED,
         "连接被拒绝"},
    };
    for (const auto& c : kCases) {
        messages.informed.clear();
        host.Panel()->SetLink(c.link);
        EXPECT_FALSE(host.StartUpload());
        ASSERT_EQ(messages.informed.size(), 1u) << c.place;
        const std::string reason = Chinese() ? c.chinese : std::strerror(c.error);
        const std::string expected = Chinese() ? "无法打开到 " + c.place + " 的连接：" + reason + "。"
                                               : "The link to " + c.place + " cannot be opened: " + reason + ".";
        EXPECT_EQ(messages.First(), expected);
        EXPECT_EQ(messages.lastIcon, QMessageBox::Warning);
        EXPECT_EQ(host.StatusLine()->text().toStdString(), expected)
            << "the status line no longer says the upload failed";
    }
}

TEST_P(HostSimulator, WithoutAVersionTheHostAsksAndRemembersIt) {
    options.version.reset();
    HostWindow host(options);
    messages.text.reset();  // the user cancels the question
    EXPECT_FALSE(host.StartUpload());
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(instrument.server->RequestsReceived(), 0) << "nothing is read without a version";

    messages.text = QStringLiteral("1156");
    ASSERT_TRUE(RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    EXPECT_EQ(host.Pages()->count(), 3) << "the math and record pages are there";
    EXPECT_EQ(host.Panel()->Version(), "1156");
    EXPECT_EQ(RememberedVersion("K04T77x"), "1156");

    HostWindow again(options);
    EXPECT_EQ(again.Panel()->Version(), "1156");
    ASSERT_TRUE(RunTransfer(again, true));
    EXPECT_EQ(messages.asked.size(), 2u) << "asked no more";
}

// An instrument that does not answer is reported after the first request's
// wait, while the plug-in still tries; the failure follows when it gives up.
TEST_P(HostSimulator, ASilentAddressIsReportedWhileTheTriesRun) {
    options.address = 7;
    HostWindow host(options);
    host.SetReplyTimeout(400);
    const QString silent = Text(HostText::kNoAnswerYet, LanguageOfPlugin(options.plugin))
                               .arg(7)
                               .arg(QString::fromStdString(instrument.Place()));
    ASSERT_TRUE(StartTransfer(host, true));
    EXPECT_TRUE(WaitFor([&] { return host.StatusLine()->text() == silent || !host.Busy(); }));
    EXPECT_EQ(host.StatusLine()->text(), silent);
    EXPECT_TRUE(host.Busy()) << "said while the further tries run";
    ASSERT_TRUE(WaitFor([&] { return !host.Busy(); }));
    EXPECT_EQ(host.LastResult(), cfg::kTransferFailed);
    EXPECT_EQ(messages.informed.size(), 1u);
}

// An instrument whose every answer comes after the waits of all the tries of
// its request is told as not answering for as long as the tries run: its late
// answers, which the link passes over, are no answer. (An answer that comes
// within a later try's wait answers that try: the same frame.) The failure
// then says that it answers late, and the wait to raise.
TEST_P(HostSimulator, AnInstrumentAnsweringLateIsReportedWhileTheTriesRun) {
    HostWindow host(options);
    host.SetReplyTimeout(400);
    instrument.server->Inject(sim::Fault{.kind = sim::Fault::kLateReply, .delayMs = 1300, .count = 100000});
    const QString silent = Text(HostText::kNoAnswerYet, LanguageOfPlugin(options.plugin))
                               .arg(1)
                               .arg(QString::fromStdString(instrument.Place()));
    ASSERT_TRUE(StartTransfer(host, true));
    ASSERT_TRUE(WaitFor([&] { return host.StatusLine()->text() == silent || !host.Busy(); }));
    QString shown;
    ASSERT_TRUE(WaitFor([&] {
        if (host.Busy() && host.StatusLine()->text() != silent) shown = host.StatusLine()->text();
        return !host.Busy();
    }));
    EXPECT_TRUE(shown.isEmpty()) << "the status turned to " << shown.toStdString() << " while the tries ran";
    EXPECT_EQ(host.LastResult(), cfg::kTransferFailed);
    ASSERT_EQ(messages.informed.size(), 1u);
    EXPECT_NE(messages.First().find(
                  Chinese() ? "仪表有应答，但晚于等待的 400 ms（通讯延时加上波特率所需的时间）：请加大通讯延时"
                            : "the instrument answers, but later than the 400 ms it was waited for"),
              std::string::npos)
        << messages.First();
}

// The status line says what was done last, and the file dialogs offer the
// model's own files first.
TEST_P(HostSimulator, TheStatusLineAndTheFileDialogsFollowWhatTheUserDoes) {
    HostWindow host(options);
    ASSERT_TRUE(RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    const HostLanguage language = LanguageOfPlugin(options.plugin);
    EXPECT_EQ(host.StatusLine()->text(), Text(HostText::kUploadDone, language));

    testing_support::TempFolder folder;
    const QString chosen = QString::fromStdString(folder.path() + "/boiler");
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = dialog->nameFilters();
        dialog->selectFile(chosen);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    host.SaveAction()->trigger();
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0], Text(HostText::kFileFilter, language).arg("K04T77x", "k04t77x"));
    EXPECT_EQ(offered[1], Text(HostText::kAllFiles, language));
    const std::string saved = chosen.toStdString() + ".k04t77x";
    ASSERT_TRUE(std::filesystem::exists(saved)) << "saved with the model's suffix";
    EXPECT_EQ(host.StatusLine()->text(), Text(HostText::kFileSaved, language).arg(QString::fromStdString(saved)));

    ASSERT_TRUE(host.OpenConfigFile(saved));
    EXPECT_EQ(host.StatusLine()->text(), Text(HostText::kFileOpened, language).arg(QString::fromStdString(saved)));
    EXPECT_TRUE(messages.informed.empty()) << messages.First();

    // A file refused, or a save that fails, is what was done last, whatever came before.
    const std::string shortFile = folder.path() + "/short.k04t77x";
    std::ofstream(shortFile, std::ios::binary) << std::string(10, '\0');
    const std::string noFolder = folder.path() + "/no such folder/boiler.k04t77x";
    const struct {
        const char* what;
        std::function<bool()> act;
        HostText status;
        std::string file;
    } kRefusals[] = {
        {"a short file", [&] { return host.OpenConfigFile(shortFile); }, HostText::kFileNotOpened, shortFile},
        {"another model's", [&] { return host.OpenConfigFile(folder.path() + "/boiler.t6bs776"); },
         HostText::kFileNotOpened, folder.path() + "/boiler.t6bs776"},
        {"a missing file", [&] { return host.OpenConfigFile(noFolder); }, HostText::kFileNotOpened, noFolder},
        {"a save into no folder", [&] { return host.SaveConfigFile(noFolder); }, HostText::kFileNotSaved, noFolder},
    };
    ASSERT_TRUE(RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    // Each says another text than the one before it.
    for (const auto& refusal : kRefusals) {
        SCOPED_TRACE(refusal.what);
        messages.informed.clear();
        EXPECT_FALSE(refusal.act());
        ASSERT_EQ(messages.informed.size(), 1u);
        EXPECT_EQ(messages.lastIcon, QMessageBox::Warning);
        EXPECT_EQ(host.StatusLine()->text().toStdString(),
                  Text(refusal.status, language).arg(QString::fromStdString(refusal.file)).toStdString());
        EXPECT_EQ(host.ProgressBar()->value(), 0) << "the bar went with the upload's result";
    }
}

// A model that takes a firmware version but depends on none is not asked for
// one, and its window has no field for it.
class VersionQuestion : public cfghost_testing::HostTest<testing::TestWithParam<const char*>> {};

TEST_P(VersionQuestion, OnlyAModelWhoseVersionMattersIsAsked) {
    cfghost_testing::SimulatedInstrument instrument(true, "K04N74x");
    HostOptions options = instrument.Options("en");
    options.plugin = cfghost_testing::PluginFile(std::string("K04N74x_") + GetParam());
    HostWindow host(options);
    EXPECT_FALSE(host.Panel()->findChild<QLineEdit*>("version")->isVisibleTo(host.Panel()));
    ASSERT_TRUE(RunTransfer(host, true));
    EXPECT_EQ(host.LastResult(), 0) << messages.First();
    EXPECT_TRUE(messages.asked.empty()) << messages.asked.front();

    ASSERT_TRUE(host.LoadPlugin(cfghost_testing::PluginPath(GetParam())));
    EXPECT_TRUE(host.Panel()->findChild<QLineEdit*>("version")->isVisibleTo(host.Panel()));
}

INSTANTIATE_TEST_SUITE_P(Builds, VersionQuestion, testing::Values("en", "cn"));

INSTANTIATE_TEST_SUITE_P(Builds, HostSimulator, testing::Combine(testing::Values("en", "cn"), testing::Bool()),
                         [](const testing::TestParamInfo<Setting>& info) {
                             return std::string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_tcp" : "_pty");
                         });

}  // namespace
}  // namespace cfghost
