// T3HS and T9HS plug-ins of each register layout, in the builds they have,
// loaded as the host loads them, against the simulated instrument over
// loopback TCP: upload, entries in the real page widgets, a download that
// reaches the instrument's memory, and a picture of every page kept among the
// test artifacts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>
#include <atomic>
#include <string>

#include "platform/folders.h"
#include "platform/profile.h"
#include "plugin_library.h"
#include "qt_test.h"
#include "sim/models.h"
#include "tseries_sim_bench.h"

namespace {

using tseries_test::Line;
using tseries_test::SimBench;

using PluginHost = testing_support::QtTest<>;

void LeaveField(QLineEdit* edit, const char* text) {
    edit->setText(text);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(edit, &focusOut);
}

void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

struct Case {
    const char* model;
    const char* build;
    bool t9hs;
};

TEST_F(PluginHost, EachLayoutConfiguresTheSimulatedInstrument) {
    platform::ProfileWriteString(platform::JoinPath(platform::ProgramFolder(), "Config.ini"), "T3HS", "CommitWord",
                                 "0x5AA5");
    QDir().mkpath(TAVERIC_TEST_ARTIFACT_DIR);
    const Case cases[] = {
        {"T3HS779", "cn", false}, {"T3HS844", "en", false}, {"T3HS774", "en", false}, {"T3HS749", "cn", false},
        {"T3HS742", "en", false}, {"T9HS844", "cn", true},  {"T9HS778", "en", true},  {"T9HS748", "cn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + "_" + c.build);
        std::string error;
        const std::string path = std::string(TAVERIC_BIN_DIR) + "/ConfigPlugins/" + c.model + "_" + c.build + ".so";
        auto library = cfghost::PluginLibrary::Open(path, error);
        ASSERT_NE(library, nullptr) << error;
        EXPECT_EQ(library->ModelCode(), c.model);
        const sim::Model* model = sim::FindModel(c.model);
        ASSERT_NE(model, nullptr);
        SimBench bench(Line::kTcp, [model](sim::Slave& slave) { model->configure(slave); });
        std::atomic<int> progress{0}, cancel{0};
        {
            auto manager = library->CreateManager();
            ASSERT_EQ(manager->Upload(&bench.link, &progress, &cancel), 0);
            QWidget host;
            host.resize(640, 460);
            const int pages = manager->GetPageCount();
            EXPECT_EQ(pages, 9);
            for (int i = 0; i < pages; ++i) {
                QWidget* page = manager->CreatePage(i, &host);
                ASSERT_NE(page, nullptr);
                page->resize(640, 460);
                page->show();
                if (auto* alias = page->findChild<QLineEdit*>("5093")) LeaveField(alias, "锅炉房 Boiler");
                if (auto* interval = page->findChild<QComboBox*>("5154")) Choose(interval, 3);
                // The input page: a view range beyond what the channel shows.
                if (page->findChild<QWidget*>("5136") != nullptr) {
                    LeaveField(page->findChild<QLineEdit*>("5048"), "50");
                    EXPECT_EQ(
                        page->findChild<QWidget*>("5052") != nullptr && page->findChild<QWidget*>("5052")->isVisible(),
                        false);
                }
                if (page->findChild<QWidget*>("5131") != nullptr)
                    LeaveField(page->findChild<QLineEdit*>("5015"), "0.5");
                if (auto* direction = page->findChild<QComboBox*>("5091")) {
                    Choose(direction, 1);
                    EXPECT_EQ(page->findChild<QComboBox*>("5078") != nullptr, !c.t9hs);
                }
                if (auto* shifts = page->findChild<QComboBox*>("5096")) Choose(shifts, 2);
                // The flow page: loop 1 on channel 3 with a multiple of 2.5.
                if (page->findChild<QWidget*>("5112") != nullptr) {
                    Choose(page->findChild<QComboBox*>("5032"), 3);
                    LeaveField(page->findChild<QLineEdit*>("5110"), "2.5");
                }
                page->grab().save(QString::fromStdString(std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/" + c.model + "_" +
                                                         c.build + "_" + std::to_string(i) + ".png"));
                page->hide();
            }
            ASSERT_EQ(manager->Download(&bench.link, &progress, &cancel), 0);
            EXPECT_EQ(progress.load(), 100);
        }
        // The alias in code page 936, the interval index, channel 1's view high,
        // the hysteresis in hundredths, the direction, the shift count and the
        // first flow loop.
        EXPECT_EQ(bench.Bytes(40000, 6), (std::vector<uint8_t>{0xB9, 0xF8, 0xC2, 0xAF, 0xB7, 0xBF}));
        EXPECT_EQ(bench.Bytes(40200, 1), (std::vector<uint8_t>{3}));
        const std::vector<uint8_t> input = bench.Bytes(40600, 48);
        int scale = 1;  // at the channel's precision as the instrument holds it
        for (int d = 0; d < input[29]; ++d) scale *= 10;
        EXPECT_EQ(input[42] | input[43] << 8, 50 * scale);
        const std::vector<uint8_t> alarm = bench.Bytes(42600, 6);
        EXPECT_EQ(alarm[4] | alarm[5] << 8, 50);
        EXPECT_EQ(bench.Bytes(43800, 2)[1], 1);
        const std::vector<uint8_t> loop = bench.Bytes(44400, 64);
        EXPECT_EQ(loop[33], 3);
        EXPECT_EQ(std::vector<uint8_t>(loop.begin() + 43, loop.begin() + 46), (std::vector<uint8_t>{25, 0, 1}));
        EXPECT_EQ(bench.Record(sim::transfer::kCommitsAt), 1);
    }
}

}  // namespace
