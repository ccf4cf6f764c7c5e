// The compact meters' plug-ins in the host against the simulated meters, as a
// user meets them: the W54N74x page uploaded, typed into and downloaded, its
// zero adjustment confirmed with the place of the host's link and sent over
// it; the H84C74x composition opened from a file and sent from its page.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <fstream>

#include "host_test_support.h"

namespace cfghost {
namespace {

using cfghost_testing::RunTransfer;
using cfghost_testing::WaitFor;

// Answers every message box of a plug-in's page with OK, keeping its text.
class BoxAcceptor {
public:
    // A modal box can hold the test inside its own click, in a nested event loop. A timer still
    // fires there, so the box is answered from within that loop; code placed after the click would
    // come too late.
    BoxAcceptor() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text().toStdString());
                // button() gives null for a box without an OK button. Such a box is closed with
                // done(0), so it cannot keep the test waiting.
                if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                    ok->click();
                } else {
                    box->done(0);
                }
            }
        });
        timer_.start();
    }
    std::vector<std::string> texts;

private:
    // The tick's lambda captures this. Its connection ends with the timer, so no tick can reach an
    // acceptor that is gone.
    QTimer timer_;
};

// The parameter picks the simulated meter's line: false for a pseudo-terminal, true for TCP.
class MeterCommands : public cfghost_testing::HostTest<testing::TestWithParam<bool>> {};

TEST_P(MeterCommands, W54N74xPageEditsDownloadAndZeroAdjustmentReachTheEditedMeter) {
    cfghost_testing::SimulatedInstrument meter(GetParam(), "W54N74x");
    HostOptions options = meter.Options("en");
    options.plugin = cfghost_testing::PluginFile("W54N74x_en");
    HostWindow host(options);
    host.show();
    // Typing into the address field needs keyboard focus, which in turn needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    ASSERT_TRUE(RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    ASSERT_EQ(host.Pages()->count(), 1);
    QWidget* page = host.Pages()->widget(0);
    EXPECT_EQ(host.Pages()->tabText(0).toStdString(), "Flow");

    auto* address = page->findChild<QLineEdit*>("1012");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->text().toStdString(), "1");
    QTest::mouseClick(address, Qt::LeftButton);
    // With the old text selected, the typed 1 replaces it; otherwise the field would hold "11".
    address->selectAll();
    QTest::keyClicks(address, "1");  // still being typed when Download is pressed
    // Register 152 starts from a known 0, so a nonzero value later would show that the download or
    // the zero adjustment had written to it.
    meter.slave.writeHolding(152, {0});

    ASSERT_TRUE(RunTransfer(host, false));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    EXPECT_EQ(meter.slave.readHolding(156, 1)[0], 1);
    EXPECT_EQ(meter.slave.readHolding(152, 1)[0], 0);  // the total is not cleared

    {
        BoxAcceptor boxes;
        QTest::mouseClick(page->findChild<QPushButton*>("1010"), Qt::LeftButton);
        // The question and the outcome come in two boxes. The assertion also guards the reads of
        // texts[0] and texts[1] below.
        ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() >= 2; }));
        EXPECT_EQ(boxes.texts[0], "Confirm zero adjustment?\nInstrument: address 1 on " + meter.Place());
        EXPECT_EQ(boxes.texts[1], "Start zero adjustment successfully!");
    }
    // The confirmed adjustment leaves 1 in register 151 and does not touch 152.
    EXPECT_EQ(meter.slave.readHolding(151, 1)[0], 1);
    EXPECT_EQ(meter.slave.readHolding(152, 1)[0], 0);
}

TEST_P(MeterCommands, H84C74xCompositionFromAFileIsSentFromItsPage) {
    cfghost_testing::SimulatedInstrument meter(GetParam(), "H84C74x");
    HostOptions options = meter.Options("en");
    options.plugin = cfghost_testing::PluginFile("H84C74x_en");
    HostWindow host(options);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

    // Methane 100 %.
    std::vector<char> image(168, 0);
    // The value is stored lowest byte first: 0x0F4240 is 1,000,000, which the page shows with four
    // decimals as 100.0000.
    image[0] = 0x40, image[1] = 0x42, image[2] = 0x0F;
    image[84] = 1;
    const std::string file = testing::TempDir() + "/gas.cfg";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the host opens it.
    std::ofstream(file, std::ios::binary).write(image.data(), static_cast<std::streamsize>(image.size()));
    ASSERT_TRUE(host.OpenConfigFile(file)) << messages.First();
    QWidget* page = host.Pages()->widget(0);
    EXPECT_EQ(page->findChild<QLineEdit*>("1002")->text().toStdString(), "100.0000");
    EXPECT_FALSE(page->findChild<QLineEdit*>("1004")->isEnabled());

    BoxAcceptor boxes;
    QTest::mouseClick(page->findChild<QPushButton*>("1044"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() >= 2; }));
    EXPECT_EQ(boxes.texts[0], "Confirm to download gas composition?\nInstrument: address 1 on " + meter.Place());
    EXPECT_EQ(boxes.texts[1], "Download successfully!");
    // The memory is read directly here, so the slave's mutex is held until the test ends. Locals
    // go in reverse order, so it is released before the meter is destroyed.
    std::lock_guard lock(meter.slave.mutex());
    // The meter holds the same 1,000,000 highest byte first, the reverse of the file's order.
    EXPECT_EQ(meter.slave.byteMemory()[1], 0x0F);
    EXPECT_EQ(meter.slave.byteMemory()[2], 0x42);
    EXPECT_EQ(meter.slave.byteMemory()[3], 0x40);
}

INSTANTIATE_TEST_SUITE_P(Lines, MeterCommands, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "tcp" : "pty"); });

}  // namespace
}  // namespace cfghost
