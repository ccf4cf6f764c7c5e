// Both language builds of a T6BS plug-in, loaded as the host loads them,
// against the simulated instrument over loopback TCP: upload, an entry in the
// real page widgets (the flow page among them), a download that reaches the instrument's memory, and a
// picture of every page kept among the test artifacts.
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

TEST_F(PluginHost, BothBuildsConfigureTheSimulatedInstrument) {
    platform::ProfileWriteString(platform::JoinPath(platform::ProgramFolder(), "Config.ini"), "T6BS", "CommitWord",
                                 "0x5AA5");
    QDir().mkpath(TAVERIC_TEST_ARTIFACT_DIR);
    for (const char* build : {"en", "cn"}) {
        std::string error;
        const std::string path = std::string(TAVERIC_BIN_DIR) + "/ConfigPlugins/T6BS776_" + build + ".so";
        auto library = cfghost::PluginLibrary::Open(path, error);
        ASSERT_NE(library, nullptr) << error;
        EXPECT_EQ(library->ModelCode(), "T6BS776");
        SimBench bench(Line::kTcp);
        std::atomic<int> progress{0}, cancel{0};
        {
            auto manager = library->CreateManager();
            ASSERT_EQ(manager->Upload(&bench.link, &progress, &cancel), 0) << build;
            QWidget host;
            host.resize(640, 420);
            const int pages = manager->GetPageCount();
            EXPECT_GE(pages, 5);
            for (int i = 0; i < pages; ++i) {
                QWidget* page = manager->CreatePage(i, &host);
                ASSERT_NE(page, nullptr);
                page->resize(640, 420);
                page->show();
                if (auto* alias = page->findChild<QLineEdit*>("5093")) {
                    EXPECT_EQ(alias->text().toStdString(), "T6BS776");
                    LeaveField(alias, "锅炉房 Boiler");
                }
                if (auto* port = page->findChild<QLineEdit*>("5117")) LeaveField(port, "1502");
                // The input page: k with one decimal, a unit typed into its box.
                if (page->findChild<QWidget*>("5059") != nullptr) {
                    LeaveField(page->findChild<QLineEdit*>("5049"), "1.5");
                    LeaveField(page->findChild<QComboBox*>("5133")->lineEdit(), "kPa");
                }
                // The alarm page's hysteresis and the report page's first shift tag.
                if (page->findChild<QWidget*>("5131") != nullptr)
                    LeaveField(page->findChild<QLineEdit*>("5015"), "0.5");
                if (auto* tag = page->findChild<QLineEdit*>("5097")) LeaveField(tag, "Night");
                // The flow page: loop 1 takes its flow from channel 1, an orifice of 25.5 kPa.
                if (auto* flowChannel = page->findChild<QComboBox*>("1003")) {
                    flowChannel->setCurrentIndex(1);
                    emit flowChannel->activated(1);
                    auto* range = page->findChild<QLineEdit*>("1073");
                    EXPECT_TRUE(range->isEnabled());
                    LeaveField(range, "25.5");
                    EXPECT_EQ(range->text().toStdString(), "25.5");
                }
                // The display page's colour boxes: the ten curve colours.
                if (auto* colour = page->findChild<QComboBox*>("5078")) {
                    EXPECT_EQ(colour->count(), 10);
                }
                page->grab().save(QString::fromStdString(std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/T6BS776_" + build +
                                                         "_" + std::to_string(i) + ".png"));
                page->hide();
            }
            ASSERT_EQ(manager->Download(&bench.link, &progress, &cancel), 0) << build;
            EXPECT_EQ(progress.load(), 100);
        }
        // The alias in code page 936 and the port, little-endian, in the instrument.
        const std::vector<uint8_t> alias = bench.Bytes(40000, 13);
        EXPECT_EQ(alias, (std::vector<uint8_t>{0xB9, 0xF8, 0xC2, 0xAF, 0xB7, 0xBF, ' ', 'B', 'o', 'i', 'l', 'e', 'r'}));
        EXPECT_EQ(bench.Bytes(47216, 2), (std::vector<uint8_t>{0xDE, 0x05}));
        // Channel 1's k (15 with one decimal) and unit, the hysteresis in hundredths, the shift tag.
        EXPECT_EQ(bench.Bytes(40622, 2), (std::vector<uint8_t>{15, 0}));
        EXPECT_EQ(bench.Bytes(40612, 2)[1], 1);
        EXPECT_EQ(bench.Bytes(40608, 4), (std::vector<uint8_t>{'k', 'P', 'a', 0}));
        EXPECT_EQ(bench.Bytes(43605, 2), (std::vector<uint8_t>{50, 0}));
        EXPECT_EQ(bench.Bytes(45600, 6), (std::vector<uint8_t>{'N', 'i', 'g', 'h', 't', 0}));
        // Flow loop 1: channel 1, the meter range 255 with one decimal.
        EXPECT_EQ(bench.Bytes(48000, 1), (std::vector<uint8_t>{1}));
        EXPECT_EQ(bench.Bytes(48005, 1), (std::vector<uint8_t>{1}));
        EXPECT_EQ(bench.Bytes(48018, 4), (std::vector<uint8_t>{0xFF, 0, 0, 0}));
        EXPECT_EQ(bench.Record(sim::transfer::kCommitsAt), 1);
    }
}

}  // namespace
