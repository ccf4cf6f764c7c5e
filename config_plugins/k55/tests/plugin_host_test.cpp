// Every K55 deliverable in each of its builds, loaded as the host loads it,
// against the simulator's instrument of its model, which checks the commit
// word and every block's and record's checksum: upload, entries in the real
// page widgets, a download the instrument commits, the defaults downloaded
// too, and a picture of every page kept among the test artifacts.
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

constexpr uint16_t kCommitWord = 0x5AA5;
constexpr uint32_t kAddend = 74565;

void LeaveField(QLineEdit* edit, const char* text) {
    edit->setText(text);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(edit, &focusOut);
}

void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

struct Deliverable {
    const char* code;
    std::vector<const char*> builds;
    int pages;                 // with the simulator's instrument
    const char* alias;         // its alias edit
    const char* coldJunction;  // its cold-junction mode list
};

TEST_F(PluginHost, EveryDeliverableConfiguresItsSimulatedInstrument) {
    const std::string settings = platform::JoinPath(platform::ProgramFolder(), "Config.ini");
    platform::ProfileWriteString(settings, "K55", "CommitWord", std::to_string(kCommitWord));
    platform::ProfileWriteString(settings, "K55", "ChecksumAddend", std::to_string(kAddend));
    QDir().mkpath(TAVERIC_TEST_ARTIFACT_DIR);
    const Deliverable deliverables[] = {
        {"K55B544", {"en", "cn"}, 9, "5093", "5094"}, {"K55T544", {"en", "cn"}, 8, "5093", "5094"},
        {"K55T757", {"en", "cn"}, 8, "5093", "5094"}, {"K55T754", {"en", "cn"}, 8, "5093", "5094"},
        {"K55T774", {"en", "cn"}, 8, "5093", "5094"}, {"K55T748", {"en", "cn"}, 8, "5100", "5103"},
        {"K55T742", {"cn"}, 8, "5100", "5103"},
    };
    for (const Deliverable& d : deliverables) {
        const sim::Model* played = sim::FindModel(d.code);
        ASSERT_NE(played, nullptr);
        for (const char* build : d.builds) {
            SCOPED_TRACE(std::string(d.code) + "_" + build);
            std::string error;
            const std::string path = std::string(TAVERIC_BIN_DIR) + "/ConfigPlugins/" + d.code + "_" + build + ".so";
            auto library = cfghost::PluginLibrary::Open(path, error);
            ASSERT_NE(library, nullptr) << error;
            SimBench bench(Line::kTcp, [&](sim::Slave& slave) { played->configure(slave, {kCommitWord, kAddend}); });
            std::atomic<int> progress{0}, cancel{0};
            auto manager = library->CreateManager();
            ASSERT_EQ(manager->Upload(&bench.link, &progress, &cancel), 0);
            QWidget host;
            ASSERT_EQ(manager->GetPageCount(), d.pages);
            for (int i = 0; i < d.pages; ++i) {
                QWidget* page = manager->CreatePage(i, &host);
                ASSERT_NE(page, nullptr);
                page->resize(680, 440);
                page->show();
                if (auto* alias = page->findChild<QLineEdit*>(d.alias)) {
                    EXPECT_EQ(alias->text().toStdString(), d.code);
                    LeaveField(alias, "锅炉房 Boiler");
                    Choose(page->findChild<QComboBox*>(d.coldJunction), 1);
                }
                page->grab().save(QString::fromStdString(std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/" + d.code + "_" +
                                                         build + "_" + std::to_string(i) + ".png"));
                page->hide();
            }
            ASSERT_EQ(manager->Download(&bench.link, &progress, &cancel), 0) << manager->LastMessage();
            EXPECT_EQ(bench.Record(sim::transfer::kCommitsAt), 1);
            EXPECT_EQ(bench.Bytes(1, 13),
                      (std::vector<uint8_t>{0xB9, 0xF8, 0xC2, 0xAF, 0xB7, 0xBF, ' ', 'B', 'o', 'i', 'l', 'e', 'r'}));
            EXPECT_EQ(bench.Bytes(20, 2), (std::vector<uint8_t>{1, 1}));  // language as uploaded, manual cold junction

            // The factory configuration, checksummed as well.
            EXPECT_EQ(manager->InitDefault(), 1);
            ASSERT_EQ(manager->Download(&bench.link, &progress, &cancel), 0) << manager->LastMessage();
            EXPECT_EQ(bench.Record(sim::transfer::kCommitsAt), 2);
            EXPECT_EQ(bench.Bytes(23, 2), (std::vector<uint8_t>{4, 0}));  // four analog inputs
        }
    }
}

}  // namespace
