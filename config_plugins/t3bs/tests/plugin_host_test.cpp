// T3BS plug-ins of each page form, in the builds their deliverables have,
// loaded as the host loads them, against the simulated instrument of their
// model over loopback TCP: upload, an entry in the real page widgets of
// every page kind, a download that reaches the instrument's memory with the
// commit, and a picture of every page kept among the test artifacts.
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

using T3BSPluginHost = testing_support::QtTest<>;

void LeaveField(QLineEdit* edit, const char* text) {
    edit->setText(text);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(edit, &focusOut);
}

void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

TEST_F(T3BSPluginHost, EachFormConfiguresItsSimulatedInstrument) {
    constexpr uint16_t kCommitWord = 0x5AA5;
    platform::ProfileWriteString(platform::JoinPath(platform::ProgramFolder(), "Config.ini"), "T3BS", "CommitWord",
                                 "0x5AA5");
    QDir().mkpath(TAVERIC_TEST_ARTIFACT_DIR);
    const struct {
        const char* model;
        const char* build;
    } plugins[] = {{"T3BS556", "en"}, {"T3BS844", "cn"}, {"T3BS557", "en"},
                   {"T3BS557", "cn"}, {"T3BS575", "cn"}, {"T3BS552", "en"}};
    for (const auto& plugin : plugins) {
        SCOPED_TRACE(std::string(plugin.model) + "_" + plugin.build);
        std::string error;
        const std::string name = std::string(plugin.model) + "_" + plugin.build;
        auto library =
            cfghost::PluginLibrary::Open(std::string(TAVERIC_BIN_DIR) + "/ConfigPlugins/" + name + ".so", error);
        ASSERT_NE(library, nullptr) << error;
        EXPECT_EQ(library->ModelCode(), plugin.model);
        SimBench bench(Line::kTcp, [&](sim::Slave& slave) {
            sim::FindModel(plugin.model)->configure(slave, {kCommitWord, {}});
        });
        std::atomic<int> progress{0}, cancel{0};
        {
            auto manager = library->CreateManager();
            ASSERT_EQ(manager->Upload(&bench.link, &progress, &cancel), 0);
            QWidget host;
            host.resize(640, 420);
            ASSERT_EQ(manager->GetPageCount(), 10);
            for (int i = 0; i < 10; ++i) {
                QWidget* page = manager->CreatePage(i, &host);
                ASSERT_NE(page, nullptr);
                page->resize(640, 420);
                page->show();
                if (auto* alias = page->findChild<QLineEdit*>("5093")) {
                    EXPECT_EQ(alias->text().toStdString(), plugin.model);
                    LeaveField(alias, "锅炉房 Boiler");
                }
                // The input page: channel 1's tag.
                if (page->findChild<QWidget*>("5138") != nullptr)
                    LeaveField(page->findChild<QLineEdit*>("5148"), "PT-1");
                // The alarm page's hysteresis.
                if (page->findChild<QWidget*>("5131") != nullptr)
                    LeaveField(page->findChild<QLineEdit*>("5015"), "0.5");
                // The output page: output 1 follows channel 2 with k = 1.5, on its row or behind the selector.
                if (auto* source = page->findChild<QComboBox*>("5149")) {
                    Choose(source, 2);
                    auto* k = page->findChild<QLineEdit*>(page->findChild<QLineEdit*>("5150") ? "5150" : "5049");
                    ASSERT_NE(k, nullptr);
                    EXPECT_TRUE(k->isEnabled());
                    LeaveField(k, "1.5");
                }
                // The description page's first text, and its last screen.
                if (auto* text = page->findChild<QLineEdit*>("5126")) {
                    LeaveField(text, "Boiler house 1");
                    auto* next = page->findChild<QWidget*>("5044");
                    for (int s = 0; s < 6; ++s) QMetaObject::invokeMethod(next, "click");
                    EXPECT_FALSE(next->isEnabled());
                    EXPECT_FALSE(page->findChild<QLineEdit*>("5130")->isVisible());
                    LeaveField(page->findChild<QLineEdit*>("5128"), "Last text");
                }
                page->grab().save(QString::fromStdString(std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/" + name + "_" +
                                                         std::to_string(i) + ".png"));
                page->hide();
            }
            ASSERT_EQ(manager->Download(&bench.link, &progress, &cancel), 0);
        }
        // The alias in code page 936, the tag, the hysteresis in hundredths,
        // the output and both texts, in the instrument.
        EXPECT_EQ(bench.Bytes(40000, 13),
                  (std::vector<uint8_t>{0xB9, 0xF8, 0xC2, 0xAF, 0xB7, 0xBF, ' ', 'B', 'o', 'i', 'l', 'e', 'r'}));
        EXPECT_EQ(bench.Bytes(40600, 5), (std::vector<uint8_t>{'P', 'T', '-', '1', 0}));
        EXPECT_EQ(bench.Bytes(42605, 2), (std::vector<uint8_t>{50, 0}));
        EXPECT_EQ(bench.Bytes(43400, 1), (std::vector<uint8_t>{2}));
        EXPECT_EQ(bench.Bytes(43402, 2), (std::vector<uint8_t>{150, 0}));
        EXPECT_EQ(bench.Bytes(44400, 15),
                  (std::vector<uint8_t>{'B', 'o', 'i', 'l', 'e', 'r', ' ', 'h', 'o', 'u', 's', 'e', ' ', '1', 0}));
        EXPECT_EQ(bench.Bytes(44400 + 16 * 49, 10),
                  (std::vector<uint8_t>{'L', 'a', 's', 't', ' ', 't', 'e', 'x', 't', 0}));
        EXPECT_EQ(bench.Record(sim::transfer::kCommitsAt), 1);
    }
}

}  // namespace
