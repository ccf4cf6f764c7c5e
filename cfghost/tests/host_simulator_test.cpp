// The host end to end on the offscreen platform: it loads a language build,
// uploads from the simulated K04T77x over a pseudo-terminal or loopback TCP, an edit in the
// real page widget goes into the image, and the download changes exactly that
// field in the simulator's memory.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <string>
#include <tuple>
#include <vector>

#include "host_window.h"
#include "messages.h"
#include "qt_application.h"
#include "sim/models.h"
#include "sim/server.h"
#include "sim/slave.h"
#include "temp_folder.h"

namespace cfghost {
namespace {

using cfghost_testing::PluginPath;
using cfghost_testing::WaitFor;

class RecordedMessages final : public cfg::IMessages {
public:
    void Inform(QWidget*, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// A language build and a transport.
using Setting = std::tuple<const char*, bool>;

class HostSimulator : public cfghost_testing::QtTest<testing::TestWithParam<Setting>> {
protected:
    void SetUp() override {
        cfg::SetMessages(&messages);
        const sim::Model* model = sim::FindModel("K04T77x");
        ASSERT_NE(model, nullptr);
        model->configure(slave);
        const auto [build, tcp] = GetParam();
        server = tcp ? sim::Server::StartTcp(slave) : sim::Server::StartPty(slave);
        const std::string where = server->Where();
        if (tcp) {
            ASSERT_EQ(where.rfind("tcp ", 0), 0u) << where;
            std::string error;
            ASSERT_TRUE(ParseHostOptions({"--tcp", where.substr(4)}, options, error)) << error;
        } else {
            ASSERT_EQ(where.rfind("pty ", 0), 0u) << where;
            options.port = where.substr(4);
        }
        options.address = 1;
        options.version = "V1156";
        options.plugin = PluginPath(build);
    }
    void TearDown() override { cfg::SetMessages(nullptr); }

    std::vector<std::uint16_t> Memory() { return slave.readHolding(0, 8192); }

    bool Transfer(HostWindow& host, bool upload) {
        if (!(upload ? host.StartUpload() : host.StartDownload())) return false;
        return WaitFor([&] { return !host.Busy() && host.LastResult() >= 0; });
    }

    RecordedMessages messages;
    sim::Slave slave{1};
    std::unique_ptr<sim::Server> server;
    HostOptions options;
};

TEST_P(HostSimulator, UploadEditDownloadChangesExactlyTheEditedField) {
    HostWindow host(options);
    ASSERT_TRUE(messages.texts.empty()) << messages.texts.front();
    const auto before = Memory();

    ASSERT_TRUE(Transfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << (messages.texts.empty() ? "" : messages.texts.front());
    EXPECT_EQ(host.ProgressBar()->value(), 100);
    ASSERT_EQ(host.Pages()->count(), 2) << "input and record pages; the math kind has none yet";

    QWidget* input = host.Pages()->widget(0);
    auto* filter = input->findChild<QLineEdit*>("5052");
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->isEnabled());
    filter->setText("2.5");
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(filter, &focusOut);
    EXPECT_EQ(filter->text(), "2.5") << "the page shows what it stored";
    ASSERT_TRUE(messages.texts.empty()) << messages.texts.front();
    EXPECT_EQ(Memory(), before) << "upload and editing write nothing";

    ASSERT_TRUE(Transfer(host, false));
    ASSERT_EQ(host.LastResult(), 0) << (messages.texts.empty() ? "" : messages.texts.front());
    const auto after = Memory();
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) changed.push_back(i);
    }
    // The first input block starts the data chain; its filter is the word at
    // byte 114, tenths of a second, low byte first in the configuration.
    ASSERT_EQ(changed, std::vector<std::size_t>{114 / 2});
    EXPECT_EQ(after[114 / 2], 25);

    ASSERT_TRUE(Transfer(host, false));
    EXPECT_EQ(host.LastResult(), 0);
    EXPECT_EQ(Memory(), after) << "nothing is marked after a download";
}

TEST_P(HostSimulator, SavedConfigurationOpensAgainWithItsEdits) {
    testing_support::TempFolder folder;
    const std::string file = folder.path() + "/k04t77x.cfg";
    {
        HostWindow host(options);
        ASSERT_TRUE(Transfer(host, true));
        ASSERT_EQ(host.LastResult(), 0);
        auto* tag = host.Pages()->widget(0)->findChild<QLineEdit*>("5063");
        ASSERT_NE(tag, nullptr);
        tag->setText("FT-101");
        QFocusEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(tag, &focusOut);
        ASSERT_TRUE(host.SaveConfigFile(file));
    }
    HostWindow host(options);
    ASSERT_TRUE(host.OpenConfigFile(file));
    ASSERT_EQ(host.Pages()->count(), 2);
    EXPECT_EQ(host.Pages()->widget(0)->findChild<QLineEdit*>("5063")->text(), "FT-101");
    EXPECT_TRUE(messages.texts.empty());
}

TEST_P(HostSimulator, CancelStopsTheUploadAndShowsNoPages) {
    // Every reply late, so that the upload is still under way when the cancel comes.
    server->Inject(sim::Fault{.kind = sim::Fault::kLateReply, .delayMs = 100, .count = 100000});
    HostWindow host(options);
    ASSERT_TRUE(host.StartUpload());
    EXPECT_TRUE(host.CancelButton()->isEnabled());
    // Once the transfer is under way (it clears the cancel flag when it starts).
    ASSERT_TRUE(WaitFor([&] { return host.ProgressBar()->value() > 0 || !host.Busy(); }));
    host.CancelButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !host.Busy() && host.LastResult() >= 0; }));
    EXPECT_EQ(host.LastResult(), 2);
    EXPECT_EQ(host.Pages()->count(), 0);
    EXPECT_FALSE(host.CancelButton()->isEnabled());
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Upload cancelled.");
    testing_support::TempFolder folder;
    EXPECT_FALSE(host.SaveConfigFile(folder.path() + "/partial.cfg")) << "a cancelled upload leaves nothing to save";
}

INSTANTIATE_TEST_SUITE_P(Builds, HostSimulator, testing::Combine(testing::Values("en", "cn"), testing::Bool()),
                         [](const testing::TestParamInfo<Setting>& info) {
                             return std::string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_tcp" : "_pty");
                         });

}  // namespace
}  // namespace cfghost
