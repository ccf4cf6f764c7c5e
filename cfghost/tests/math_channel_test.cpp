// A math channel set up as a user does it, offscreen against the simulated
// K04T77x: a sum channel turned into flow compensation of a mixed gas through
// a V-cone, through the math page and its section and gas dialogs; after the
// download the instrument's type-18 block is byte for byte the block built by
// hand from its layout. A dialog opened and cancelled is no edit; the page's
// head and groups keep their places from channel to channel.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "host_test_support.h"
#include "platform/byte_order.h"
#include "temp_folder.h"

namespace cfghost {
namespace {

using cfghost_testing::RunTransfer;
using cfghost_testing::WaitFor;

// The simulated chain: twelve input blocks, the record block, then the math blocks.
constexpr uint32_t kMathAt = 12 * cfghost_testing::kInputBlockBytes + 5042;
constexpr uint32_t kMathBytes = 824;
constexpr int kSumSlot = 3;

void Choose(QWidget* parent, const char* id, int index) {
    auto* combo = parent->findChild<QComboBox*>(id);
    ASSERT_NE(combo, nullptr) << id;
    ASSERT_TRUE(combo->isVisible()) << id;
    ASSERT_LT(index, combo->count()) << id;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Types into an edit and takes it as Enter does (the signal itself: the key in
// a dialog would also press its default button).
void Type(QWidget* parent, const char* id, const char* text) {
    auto* edit = parent->findChild<QLineEdit*>(id);
    ASSERT_NE(edit, nullptr) << id;
    ASSERT_TRUE(edit->isVisible() && edit->isEnabled()) << id;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    emit edit->returnPressed();
}

// Clicks a button that opens a modal dialog and works the dialog while it runs.
void WithDialog(QWidget* page, const char* button, std::function<void(QDialog&)> work) {
    bool worked = false;
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        worked = true;
        work(*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    QTest::mouseClick(page->findChild<QPushButton*>(button), Qt::LeftButton);
    EXPECT_TRUE(worked) << button;
}

void Click(QDialog& dialog, const char* button) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

class MathChannelTest : public cfghost_testing::HostTest<> {
protected:
    // The host, shown, with the simulated instrument's configuration uploaded
    // and the math page in front.
    QWidget* UploadedMathPage(HostWindow& host) {
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        EXPECT_TRUE(RunTransfer(host, true));
        EXPECT_EQ(host.LastResult(), 0) << messages.First();
        if (host.Pages()->count() != 3) return nullptr;
        host.Pages()->setCurrentIndex(1);
        return host.Pages()->widget(1);
    }

    cfghost_testing::SimulatedInstrument instrument{true};
    HostOptions options = WithVersion(instrument.Options("en"));

private:
    static HostOptions WithVersion(HostOptions options) {
        options.version = "1156";
        return options;
    }
};

TEST_F(MathChannelTest, AFlowChannelSetUpThroughPageAndDialogsIsDownloadedAsBuiltByHand) {
    HostWindow host(options);
    QWidget* math = UploadedMathPage(host);
    ASSERT_NE(math, nullptr);

    const uint32_t at = kMathAt + kSumSlot * kMathBytes;
    std::vector<uint8_t> expected = instrument.DataBytes(at, kMathBytes);
    ASSERT_EQ(expected[2], 18) << "a math block";
    ASSERT_EQ(platform::LoadLe<uint16_t>(expected.data() + 116), 3) << "the sum channel";

    Choose(math, "5032", kSumSlot);
    EXPECT_EQ(math->findChild<QLineEdit*>("5063")->text(), "FQ-SUM");
    Choose(math, "5034", 0);   // flow compensation
    Choose(math, "5045", 3);   // V-cone
    Choose(math, "5056", 17);  // the pipe's material defined by the user
    Type(math, "5058", "11.5");
    Type(math, "5060", "100.5");
    Type(math, "5061", "50.25");
    WithDialog(math, "5162", [](QDialog& dialog) {
        Choose(&dialog, "5203", 1);  // two segments
        Type(&dialog, "5207", "0.6");
        Type(&dialog, "5208", "10");
        Type(&dialog, "5209", "0.61");
        Click(dialog, "1");
    });
    Choose(math, "5075", 6);  // mixed gas
    Type(math, "5089", "12.5");
    cfghost_testing::BoxCloser boxes;  // the dialog's own messages
    WithDialog(math, "5191", [&boxes](QDialog& dialog) {
        Type(&dialog, "5246", "90");  // CH4
        Click(dialog, "1");           // 90 %: refused, the dialog stays
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"Gas sum < 100%, please check parameters!"});
        Type(&dialog, "5237", "10");  // N2
        Click(dialog, "1");
        EXPECT_FALSE(dialog.isVisible()) << boxes.texts.back();
    });
    Choose(math, "5084", 5);
    Type(math, "5096", "120.5");
    Choose(math, "5097", 2);  // m3/h
    Type(math, "5099", "1.02");
    Type(math, "5101", "50");

    ASSERT_TRUE(RunTransfer(host, false));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();

    // The block by hand: what the sum channel held, with the fields set above.
    const auto u8 = [&](std::size_t off, uint8_t v) { expected[off] = v; };
    const auto u16 = [&](std::size_t off, uint16_t v) { platform::StoreLe(expected.data() + off, v); };
    const auto u32 = [&](std::size_t off, uint32_t v) { platform::StoreLe(expected.data() + off, v); };
    u16(116, 0);
    std::memset(expected.data() + 56, 0, 48);
    std::memcpy(expected.data() + 56, "m3/h", 4);
    u8(128, 3);
    u8(130, 17);
    u32(256, 115), u8(264, 1);
    u32(132, 1005), u8(140, 1);
    u32(136, 5025), u8(141, 2);
    u32(280, 2);                             // C count
    u32(304, 6), u8(329, 1);                 // C value 1
    u32(288, 10), u8(325, 0);                // C node 2
    u32(308, 61), u8(330, 2);                // C value 2
    u8(448, 6);                              // mixed gas
    u16(472, 1250);                          // humidity
    u32(504 + 4 * 10, 90), u8(484 + 10, 0);  // CH4
    u32(504 + 4 * 1, 10), u8(484 + 1, 0);    // N2
    u16(736, 5);                             // flow channel
    u32(752, 1205), u8(743, 1);              // flow scale
    u8(742, 2);                              // m3/h
    uint32_t k = 102;
    u32(744, k), u8(756, 2);  // k
    u16(768, 5000);           // power-failure fill
    const std::vector<uint8_t> downloaded = instrument.DataBytes(at, kMathBytes);
    for (std::size_t i = 0; i < kMathBytes; ++i) {
        EXPECT_EQ(downloaded[i], expected[i]) << "at " << i;
    }
    EXPECT_TRUE(messages.informed.empty()) << messages.First();
}

// The page marks a channel before its dialog opens (a download then writes it);
// a cancelled dialog changed nothing the user could lose.
TEST_F(MathChannelTest, ADialogOpenedAndCancelledIsNoEdit) {
    HostWindow host(options);
    QWidget* math = UploadedMathPage(host);
    ASSERT_NE(math, nullptr);
    Choose(math, "5045", 3);  // V-cone, with its C table
    testing_support::TempFolder folder;
    ASSERT_TRUE(host.SaveConfigFile(folder.path() + "/vcone.k04t77x"));
    ASSERT_FALSE(host.HasUnsavedEdits());

    WithDialog(math, "5162", [](QDialog& dialog) { Click(dialog, "2"); });
    EXPECT_FALSE(host.HasUnsavedEdits()) << "opened and cancelled";

    WithDialog(math, "5162", [](QDialog& dialog) {
        Choose(&dialog, "5203", 1);
        Type(&dialog, "5207", "0.6");
        Click(dialog, "1");
    });
    EXPECT_TRUE(host.HasUnsavedEdits()) << "a table changed in the dialog";
    EXPECT_TRUE(messages.informed.empty()) << messages.First();
}

// Whatever a channel computes, the channel selector, its buttons and the rest
// of the head stay where they are, and each group box keeps its size.
TEST_F(MathChannelTest, TheHeadAndTheGroupBoxesKeepTheirPlacesFromChannelToChannel) {
    HostWindow host(options);
    QWidget* math = UploadedMathPage(host);
    ASSERT_NE(math, nullptr);
    const auto place = [math](QWidget* widget) { return QRect(widget->mapTo(math, QPoint(0, 0)), widget->size()); };
    const auto places = [&] {
        math->layout()->activate();
        std::vector<QRect> rects;
        for (const char* id : {"5032", "5055", "5054", "5033", "5063", "5064", "5047", "5048", "5034"})
            rects.push_back(place(math->findChild<QWidget*>(id)));
        for (QGroupBox* box : math->findChildren<QGroupBox*>()) rects.push_back(place(box));
        return rects;
    };
    ASSERT_EQ(math->findChildren<QGroupBox*>().size(), 3u);
    const std::vector<QRect> first = places();
    EXPECT_LT(first[1].right(), first[2].left()) << "the last-channel button left of the next-channel button";
    auto* channels = math->findChild<QComboBox*>("5032");
    ASSERT_GE(channels->count(), 8) << "flow, heat, operand and F0 channels";
    std::vector<QString> titles;
    for (int slot = 1; slot < channels->count(); ++slot) {
        QTest::mouseClick(math->findChild<QPushButton*>("5054"), Qt::LeftButton);
        ASSERT_EQ(channels->currentIndex(), slot);
        EXPECT_EQ(places(), first) << "channel " << slot;
        titles.push_back(math->findChildren<QGroupBox*>().front()->title());
    }
    Choose(math, "5032", 0);
    EXPECT_EQ(places(), first) << "back on the first channel";
    EXPECT_EQ(titles.front(), "Water-Heat") << "the first place is titled by its group";
    EXPECT_EQ(titles.back(), "F0");
}

}  // namespace
}  // namespace cfghost
