// The host driven as a user drives it (offscreen, real clicks and key presses):
// a value still being typed is taken before Download, a value the page
// refuses stops the transfer, and edits that are neither downloaded nor saved
// are never dropped without a question.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "host_test_support.h"

namespace cfghost {
namespace {

using cfghost_testing::RunTransfer;
using cfghost_testing::ToolButton;
using cfghost_testing::WaitFor;

// A language build and a transport.
using Setting = std::tuple<const char*, bool>;

// Each test starts from a shown window that already holds the simulated instrument's
// configuration, with the last result 0 from that first upload; later checks of the result and of
// stored texts build on this.
class HostTyping : public cfghost_testing::HostTest<testing::TestWithParam<Setting>> {
protected:
    // The flag picks the instrument's transport: true for the cases named tcp, false for those
    // named pty. The instrument exists before SetUp, which takes the host's options from it.
    HostTyping() : instrument(std::get<1>(GetParam())) {}

    void SetUp() override {
        HostTest::SetUp();
        HostOptions options = instrument.Options(std::get<0>(GetParam()));
        options.version = "1156";
        host = std::make_unique<HostWindow>(options);
        host->show();
        // The window must be active before any typing, as key presses and the focus check in
        // TypeInto depend on it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        ASSERT_TRUE(RunTransfer(*host, true));
        ASSERT_EQ(host->LastResult(), 0) << messages.First();
    }
    void TearDown() override {
        // The window goes first, while the instrument it was set up for and the base fixture's
        // state still exist.
        host.reset();
        HostTest::TearDown();
    }

    // Searches the first page only and gives nullptr when no line edit there has this object name.
    QLineEdit* Field(const char* id) { return host->Pages()->widget(0)->findChild<QLineEdit*>(id); }

    // Clicks into the field and types over its text; the field keeps the focus.
    void TypeInto(QLineEdit* field, const char* text) {
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
        // Selecting everything makes the first key replace the old text. No Enter follows, so the
        // value is still pending when the test goes on.
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    void Click(QAction* action) { QTest::mouseClick(ToolButton(*host, action), Qt::LeftButton); }

    cfghost_testing::SimulatedInstrument instrument;
    std::unique_ptr<HostWindow> host;
};

TEST_P(HostTyping, AValueStillBeingTypedIsDownloaded) {
    QLineEdit* tag = Field("5063");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->text(), "FT-101");
    TypeInto(tag, "FT-9001");
    Click(host->DownloadAction());
    ASSERT_TRUE(WaitFor([&] { return !host->Busy(); }));
    EXPECT_EQ(host->LastResult(), 0) << messages.First();
    // Read from the instrument's own data, so it proves the typed tag arrived there and not merely
    // in the window.
    EXPECT_EQ(instrument.DataText(cfghost_testing::kTagAt, 48), "FT-9001");
    EXPECT_FALSE(host->HasUnsavedEdits());
    EXPECT_TRUE(messages.informed.empty()) << messages.First();

    // The window is large enough for its pages.
    for (int i = 0; i < host->Pages()->count(); ++i) {
        QWidget* page = host->Pages()->widget(i);
        // A tab page gets its real size only once it is current and its layout events have run, so
        // both come before measuring.
        host->Pages()->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_GE(page->width(), page->minimumSizeHint().width()) << i;
        EXPECT_GE(page->height(), page->minimumSizeHint().height()) << i;
    }
}

TEST_P(HostTyping, AValueThePageRefusesStopsTheDownload) {
    // The bytes of all twelve input blocks and the request count are taken before the click; both
    // must be unchanged afterwards.
    const auto before = instrument.DataBytes(0, 12 * cfghost_testing::kInputBlockBytes);
    const int requests = instrument.server->RequestsReceived();
    QLineEdit* filter = Field("5052");
    TypeInto(filter, "99");  // the filter ends at 9.9 s
    // Has to be in place before the click that brings up the page's message; it collects the
    // message's text.
    cfghost_testing::BoxCloser boxes;
    Click(host->DownloadAction());
    ASSERT_TRUE(WaitFor([&] { return !boxes.texts.empty(); }, 5000));
    EXPECT_NE(boxes.texts.front().find("9.9"), std::string::npos) << "the page's message: " << boxes.texts.front();
    EXPECT_FALSE(host->Busy());
    EXPECT_EQ(host->LastResult(), 0) << "still the upload's result: no download ran";
    // An equal count means not even a read request went out.
    EXPECT_EQ(instrument.server->RequestsReceived(), requests);
    EXPECT_EQ(instrument.DataBytes(0, 12 * cfghost_testing::kInputBlockBytes), before);
    EXPECT_EQ(filter->text(), "1.0") << "the page shows the stored value again";
    EXPECT_TRUE(messages.informed.empty()) << messages.First();
}

TEST_P(HostTyping, UnsavedEditsAreNotDroppedWithoutAQuestion) {
    TypeInto(Field("5063"), "FT-9002");
    // Questions are now answered with no. The asked list is never cleared here, so its size counts
    // up: 1 for Upload, 2 for closing, 3 for the accepted upload.
    messages.confirm = false;
    Click(host->UploadAction());
    ASSERT_EQ(messages.asked.size(), 1u) << "the typed tag counts as an edit";
    EXPECT_FALSE(host->Busy());
    EXPECT_EQ(Field("5063")->text(), "FT-9002");

    EXPECT_FALSE(host->close()) << "closing keeps the window";
    EXPECT_EQ(messages.asked.size(), 2u);
    EXPECT_TRUE(host->isVisible());

    messages.confirm = true;
    // With yes as the answer the upload runs and replaces the typed FT-9002.
    ASSERT_TRUE(RunTransfer(*host, true));
    EXPECT_EQ(messages.asked.size(), 3u);
    EXPECT_EQ(Field("5063")->text(), "FT-101") << "the instrument's configuration again";
    EXPECT_FALSE(host->HasUnsavedEdits());
    EXPECT_TRUE(host->close()) << "nothing to lose: no question";
    EXPECT_EQ(messages.asked.size(), 3u);
}

// Two builds times two transports run every test four times.
INSTANTIATE_TEST_SUITE_P(Builds, HostTyping, testing::Combine(testing::Values("en", "cn"), testing::Bool()),
                         [](const testing::TestParamInfo<Setting>& info) {
                             // For example, ("cn", true) becomes cn_tcp; the names must be unique
                             // within the suite.
                             return std::string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_tcp" : "_pty");
                         });

}  // namespace
}  // namespace cfghost
