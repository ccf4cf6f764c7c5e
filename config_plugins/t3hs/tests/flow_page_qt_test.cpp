// The flow page and its three device dialogs as widgets, offscreen, in both
// builds: "Setting" opens the dialog of the loop's device over the page with
// its caption and "Save"; a value still being typed when Save is pressed
// reaches the loop; a medium change asks through the message interface.
// Pictures of the page and each dialog are kept among the test artifacts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "bound_dialog.h"
#include "flow_fixture.h"
#include "flow_page_widget.h"
#include "messages.h"
#include "qt_test.h"

namespace {

using namespace t3hs;

class RecordedMessages : public cfg::IMessages {
public:
    void Inform(QWidget*, const std::string& text) override { texts.push_back(text); }
    bool Ask(QWidget*, const std::string& text) override {
        texts.push_back(text);
        return true;
    }
    std::vector<std::string> texts;
};

class FlowPageQt : public testing_support::QtTest<> {
protected:
    void SetUp() override {
        cfg::SetMessages(&messages);
        QDir().mkpath(TAVERIC_TEST_ARTIFACT_DIR);
    }
    void TearDown() override {
        cfg::SetMessages(nullptr);
        cfg::SetDialogDriver(nullptr);
    }
    static std::string Artifact(const std::string& name) {
        return std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/" + name + ".png";
    }
    static void Pick(QWidget* page, int id, int index) {
        auto* combo = qobject_cast<QComboBox*>(page->findChild<QWidget*>(QString::number(id)));
        ASSERT_NE(combo, nullptr) << id;
        emit combo->activated(index);
    }

    RecordedMessages messages;
};

TEST_F(FlowPageQt, SettingOpensEachDevicesDialog) {
    const struct {
        const tseries::Model& model;
        const cfg::TextTable& texts;
        const char* build;
        const char* captions[3];
        const char* save;
    } builds[] = {
        {kT3HS844, EnglishTexts(), "en", {"Setting-Orifice", "Setting-VortexFr", "Setting-VortexmA"}, "Save"},
        {kT3HS779, ChineseTexts(), "cn", {"设置-孔板", "设置-涡街Fr", "设置-涡街mA"}, "保存"},
    };
    for (const auto& b : builds) {
        flow_testing::FlowBench bench(b.model, b.texts);
        QWidget host;
        CCfgDlg* page = CreateFlowPage(&host, bench.device, b.texts);
        page->LoadPage();
        page->resize(560, 300);
        page->show();
        Pick(page, 5032, 1);
        Pick(page, 5034, kGas);  // no device yet: nothing to ask
        EXPECT_TRUE(messages.texts.empty());
        page->grab().save(QString::fromStdString(Artifact(std::string("flow_") + b.build)));

        for (const FlowDevice device : {kOrifice, kVortexFr, kVortexMa}) {
            Pick(page, 5033, device);
            std::string caption, save;
            cfg::SetDialogDriver([&](cfg::CBoundDialog& dialog) {
                QApplication::setActiveWindow(&dialog);
                caption = dialog.windowTitle().toStdString();
                save = dialog.findChild<QPushButton*>("1")->text().toStdString();
                // The T row's set value, typed and not yet left when Save is pressed.
                emit qobject_cast<QComboBox*>(dialog.Control(1006))->activated(2);
                auto* set = qobject_cast<QLineEdit*>(dialog.Control(1022));
                ASSERT_NE(set, nullptr);
                ASSERT_TRUE(set->isEnabled());
                set->setFocus();
                set->clear();
                QTest::keyClicks(set, "85.25");
                dialog.adjustSize();
                dialog.grab().save(
                    QString::fromStdString(Artifact("flow_dialog_" + std::to_string(device) + "_" + b.build)));
                dialog.findChild<QPushButton*>("1")->click();
            });
            page->findChild<QPushButton*>("5112")->click();
            cfg::SetDialogDriver(nullptr);
            EXPECT_EQ(caption, b.captions[device - 1]);
            EXPECT_EQ(save, b.save);
            const DeviceBlock& block = *DeviceBlockOf(device);
            EXPECT_EQ(bench.Loop(0, block.tSource, 1), std::vector<uint8_t>{2});
            EXPECT_EQ(bench.Loop(0, block.tSet, 3), (std::vector<uint8_t>{0x4D, 0x21, 2})) << int(device);
        }
        // Now a medium change discards the device's settings: asked first.
        Pick(page, 5034, kSteam);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], std::string(b.texts.Text(text::kMediumQuestion)));
        EXPECT_EQ(bench.Loop(0, flow::kMedium, 1), std::vector<uint8_t>{kSteam});
        messages.texts.clear();
    }
}

}  // namespace
