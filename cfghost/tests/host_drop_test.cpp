// Text dropped on a numeric field of a page while the user types elsewhere,
// as a drag from another window drops it, in every family: taken at once and
// stored as the field shows it (a saved file opened again shows the same, an
// instrument downloaded to gives it back), or refused with the page's message
// and the stored value shown again, as typing it and leaving would be.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <string>

#include "drop_text.h"
#include "host_test_support.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "temp_folder.h"

namespace cfghost {
namespace {

using cfghost_testing::RunTransfer;

struct DropCase {
    const char* plugin;
    const char* sim;      // the simulated instrument an upload fills it from; nullptr: a new configuration
    const char* control;  // a numeric field
    const char* before;   // what it shows first
    const char* dropped;  // dropped at its start, or at its end
    bool atEnd;
    const char* shown;  // what it shows once the drop is taken or refused
    bool refused;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.plugin << " " << c.control << " " << c.dropped; }

const DropCase kDropCases[] = {
    {"T6BS776_en", nullptr, "5045", "4.000", "2", false, "24.000", false},
    {"T3BS550_en", nullptr, "5049", "1.00", "2,5", false, "251.00", false},
    {"K55T774_en", nullptr, "5052", "0.0", "2", false, "9.9", false},  // held to 9.9, as typed
    {"W54N74x_en", nullptr, "1001", "100.0000", "2", false, "2100.0000", false},
    // "1.00025", whose fifth decimal k does not keep, as typed.
    {"K04T774_en", "K04T774", "5049", "1.000", "2,5", true, "1.0002", false},
    {"K04T774_en", "K04T774", "5052", "1.0", "2", false, "1.0", true},  // 21.0 s: past 9.9, refused
    // "12.5" on the address, a whole number: refused, never cut to 12.
    {"T6BS776_en", nullptr, "5115", "1", "2,5", true, "1", true},
};

// The page that holds a control, made the one on show.
QLineEdit* ShownField(HostWindow& host, const char* control) {
    for (int i = 0; i < host.Pages()->count(); ++i) {
        if (auto* field = host.Pages()->widget(i)->findChild<QLineEdit*>(control)) {
            host.Pages()->setCurrentIndex(i);
            return field;
        }
    }
    return nullptr;
}

class HostDrop : public cfghost_testing::HostTest<testing::TestWithParam<DropCase>> {
protected:
    testing_support::TempFolder folder;
};

TEST_P(HostDrop, IsTakenAsShownOrRefusedAtOnce) {
    const DropCase& c = GetParam();
    std::optional<cfghost_testing::SimulatedInstrument> instrument;
    HostOptions options;
    if (c.sim != nullptr) {
        instrument.emplace(true, c.sim);
        options = instrument->Options("en");
    }
    options.plugin = cfghost_testing::PluginFile(c.plugin);
    HostWindow host(options);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    if (c.sim != nullptr) {
        ASSERT_TRUE(RunTransfer(host, true));
    } else {
        ASSERT_TRUE(host.NewConfiguration()) << messages.First();
    }
    QLineEdit* field = ShownField(host, c.control);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->text().toStdString(), c.before);
    host.Pages()->setFocus();  // the user is somewhere else
    ASSERT_FALSE(field->hasFocus());

    cfghost_testing::BoxCloser boxes;
    testing_support::DropText(field, c.dropped, c.atEnd);
    QApplication::processEvents();  // the drop is done: the page takes it
    EXPECT_EQ(field->text().toStdString(), c.shown);
    EXPECT_EQ(boxes.texts.size(), c.refused ? 1u : 0u) << (boxes.texts.empty() ? "" : boxes.texts.front());
    EXPECT_EQ(host.HasUnsavedEdits(), !c.refused);
    EXPECT_FALSE(field->hasFocus());

    const std::string path = folder.path() + "/dropped.cfg";
    ASSERT_TRUE(host.SaveConfigFile(path));
    HostWindow reopened(options);
    ASSERT_TRUE(reopened.OpenConfigFile(path)) << messages.First();
    QLineEdit* stored = ShownField(reopened, c.control);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->text().toStdString(), c.shown) << "what was shown is what was stored";
    EXPECT_TRUE(messages.informed.empty()) << messages.First();
}

std::string DropCaseName(const testing::TestParamInfo<DropCase>& info) {
    return std::string(info.param.plugin) + "_" + info.param.control;
}

INSTANTIATE_TEST_SUITE_P(Families, HostDrop, testing::ValuesIn(kDropCases), DropCaseName);

// The fault users met: a drop on T3BS550's k showed "2.525", the download
// said done, and the next upload read the value before the drop.
TEST_F(HostDrop, ADroppedValueReachesTheInstrument) {
    platform::ProfileWriteString(platform::JoinPath(platform::ProgramFolder(), "Config.ini"), "T3BS", "CommitWord",
                                 "0x5AA5");
    cfghost_testing::SimulatedInstrument instrument(true, "T3BS550", {.commitWord = 0x5AA5});
    HostOptions options = instrument.Options("en");
    options.plugin = cfghost_testing::PluginFile("T3BS550_en");
    HostWindow host(options);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    ASSERT_TRUE(RunTransfer(host, true));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();
    QLineEdit* k = ShownField(host, "5049");
    ASSERT_NE(k, nullptr);
    host.Pages()->setFocus();
    const std::string before = k->text().toStdString();
    testing_support::DropText(k, "2,5", false);
    QApplication::processEvents();
    const std::string shown = k->text().toStdString();
    EXPECT_NE(shown, before);
    ASSERT_TRUE(RunTransfer(host, false));
    ASSERT_EQ(host.LastResult(), 0) << messages.First();

    HostWindow second(options);
    ASSERT_TRUE(RunTransfer(second, true));
    ASSERT_EQ(second.LastResult(), 0) << messages.First();
    QLineEdit* uploaded = ShownField(second, "5049");
    ASSERT_NE(uploaded, nullptr);
    EXPECT_EQ(uploaded->text().toStdString(), shown);
}

}  // namespace
}  // namespace cfghost
