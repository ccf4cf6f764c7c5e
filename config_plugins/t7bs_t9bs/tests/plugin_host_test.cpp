// Both language builds of T7BS and T9BS plug-ins of each image layout, loaded
// as the host loads them, against the simulated instrument of their model
// over loopback TCP: upload, every page built and shown (a picture of each
// kept among the test artifacts), entries in the real widgets, and a download
// that reaches the instrument's memory.
#include <gtest/gtest.h>

#include <QApplication>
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

// The instrument is set up with this value, and Config.ini gets it as text below, so a change has
// to be made in both places.
constexpr uint16_t kCommitWord = 0x5AA5;

// Enters text the way a user leaving the field would. setText alone moves no focus, so a FocusOut
// event is sent by hand; sendEvent delivers it before returning, and the page has reacted by the
// next line.
void LeaveField(QLineEdit* edit, const char* text) {
    edit->setText(text);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(edit, &focusOut);
}

TEST_F(PluginHost, EachLayoutConfiguresItsSimulatedInstrumentInBothBuilds) {
    platform::ProfileWriteString(platform::JoinPath(platform::ProgramFolder(), "Config.ini"), "T7BS", "CommitWord",
                                 "0x5AA5");
    // Created up front because saving a picture does not create missing folders.
    QDir().mkpath(TAVERIC_TEST_ARTIFACT_DIR);
    const struct {
        const char* model;
        int pages;
        uint16_t alarm;  // the register of channel 1's hysteresis
    } cases[] = {
        {"T7BS740", 10, 42605}, {"T7BS745", 10, 42605}, {"T9BS548", 9, 42605},
        {"T9BS579", 9, 42605},  {"T9BS570", 9, 42605},
    };
    for (const auto& c : cases) {
        for (const char* build : {"en", "cn"}) {
            SCOPED_TRACE(std::string(c.model) + " " + build);
            std::string error;
            const std::string path = std::string(TAVERIC_BIN_DIR) + "/ConfigPlugins/" + c.model + "_" + build + ".so";
            auto library = cfghost::PluginLibrary::Open(path, error);
            ASSERT_NE(library, nullptr) << error;
            EXPECT_EQ(library->ModelCode(), c.model);
            const sim::Model* played = sim::FindModel(c.model);
            ASSERT_NE(played, nullptr);
            // A new instrument for each model and build, so values written by the English run
            // cannot satisfy the checks of the Chinese one.
            SimBench bench(Line::kTcp, [&](sim::Slave& slave) { played->configure(slave, {kCommitWord, {}}); });
            std::atomic<int> progress{0}, cancel{0};
            {
                // The manager's code lives in the loaded library, so the library is declared
                // outside this block and outlives it. The host widget is declared after the
                // manager and is therefore destroyed before it.
                auto manager = library->CreateManager();
                ASSERT_EQ(manager->Upload(&bench.link, &progress, &cancel), 0);
                QWidget host;
                host.resize(640, 440);
                ASSERT_EQ(manager->GetPageCount(), c.pages);
                for (int i = 0; i < c.pages; ++i) {
                    QWidget* page = manager->CreatePage(i, &host);
                    ASSERT_NE(page, nullptr);
                    page->resize(640, 440);
                    page->show();
                    // Every page is searched and most lookups find nothing. Controls carry their
                    // number as object name, and asking for a QLineEdit skips a control of another
                    // class with the same number.
                    if (auto* alias = page->findChild<QLineEdit*>("5093")) LeaveField(alias, "锅炉房 Boiler");
                    // The alarm page's hysteresis, the report page's first shift tag.
                    if (page->findChild<QWidget*>("5131") != nullptr)
                        LeaveField(page->findChild<QLineEdit*>("5015"), "0.5");
                    if (auto* tag = page->findChild<QLineEdit*>("5097")) LeaveField(tag, "Night");
                    // Taken after the entries so that the picture shows them, under a name such as
                    // T7BS740_en_0.png.
                    page->grab().save(QString::fromStdString(std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/" + c.model +
                                                             "_" + build + "_" + std::to_string(i) + ".png"));
                    page->hide();
                }
                ASSERT_EQ(manager->Download(&bench.link, &progress, &cancel), 0);
            }
            // Thirteen bytes: three Chinese characters at two GBK bytes each, a space and the six
            // letters of Boiler. The UTF-8 text typed above must have been converted.
            const std::vector<uint8_t> alias = bench.Bytes(40000, 13);
            EXPECT_EQ(alias,
                      (std::vector<uint8_t>{0xB9, 0xF8, 0xC2, 0xAF, 0xB7, 0xBF, ' ', 'B', 'o', 'i', 'l', 'e', 'r'}));
            // 0.5 is stored in hundredths, low byte first: 50, then 0.
            EXPECT_EQ(bench.Bytes(c.alarm, 2), (std::vector<uint8_t>{50, 0}));
            // The sixth byte checks the zero that ends the five letters.
            EXPECT_EQ(bench.Bytes(43600, 6), (std::vector<uint8_t>{'N', 'i', 'g', 'h', 't', 0}));
            EXPECT_EQ(bench.Record(sim::transfer::kCommitsAt), 1);
        }
    }
}

}  // namespace
