// The host in file mode: a configuration file in the instrument's block-stream
// format opens into pages, and an edit is saved into the same stream in place.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host_test_support.h"
#include "temp_folder.h"

namespace cfghost {
namespace {

using cfghost_testing::PluginPath;

void PutU16(std::vector<char>& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// An index entry of kind 0, one input block, a block of another type and the
// end of the stream.
std::vector<char> Stream() {
    std::vector<char> bytes(16 + 132 + 20 + 8, 0);
    PutU16(bytes, 0, 16);
    bytes[2] = 12;
    PutU16(bytes, 10, 7);  // channel number
    PutU16(bytes, 16, 132);
    bytes[18] = 3;
    bytes[16 + 10] = 'A';  // tag
    PutU16(bytes, 148, 20);
    bytes[150] = 9;
    for (std::size_t i = 156; i < 168; ++i) bytes[i] = static_cast<char>(i);
    return bytes;
}

std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HostFileMode : public cfghost_testing::HostTest<> {
protected:
    testing_support::TempFolder folder;
};

TEST_F(HostFileMode, EditsAreSavedIntoTheStreamInPlace) {
    const std::string file = folder.path() + "/stream.cfg";
    const std::vector<char> stream = Stream();
    std::ofstream(file, std::ios::binary).write(stream.data(), static_cast<std::streamsize>(stream.size()));

    HostOptions options;
    options.plugin = PluginPath("en");
    options.mode = 1;
    HostWindow host(options);
    EXPECT_FALSE(host.UploadAction()->isEnabled()) << "file mode has no instrument to talk to";
    EXPECT_FALSE(host.StartUpload());
    ASSERT_TRUE(host.OpenConfigFile(file)) << messages.First();
    EXPECT_FALSE(host.DownloadAction()->isEnabled());
    EXPECT_FALSE(host.StartDownload());
    EXPECT_TRUE(host.Pages()->isEnabled());
    ASSERT_EQ(host.Pages()->count(), 1);
    auto* tag = host.Pages()->widget(0)->findChild<QLineEdit*>("5063");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->text(), "A");
    tag->setText("PT-7");
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(tag, &focusOut);

    const std::string saved = folder.path() + "/saved.cfg";
    ASSERT_TRUE(host.SaveConfigFile(saved));
    std::vector<char> expected = stream;
    expected[16 + 10] = 'P';
    expected[16 + 11] = 'T';
    expected[16 + 12] = '-';
    expected[16 + 13] = '7';
    EXPECT_EQ(ReadAll(saved), expected) << "only the tag of the input block changes";
    // A block of zeros holds a signal code no list offers: asked about once,
    // on opening, and nothing else (file mode needs no firmware version).
    EXPECT_TRUE(messages.informed.empty()) << messages.First();
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].rfind(file + " holds values outside what their fields take:\nInputCfg > 0007 > ", 0),
              0u)
        << messages.asked[0];
}

// The configuration saved online is the image, no block stream: in file mode
// it is refused with the reason, as the host would show no page of it.
TEST_F(HostFileMode, TheImageSavedOnlineIsRefusedWithItsReason) {
    cfghost_testing::SimulatedInstrument instrument(true);
    HostOptions online = instrument.Options("en");
    online.version = "1156";
    const std::string image = folder.path() + "/online.k04t77x";
    {
        HostWindow host(online);
        ASSERT_TRUE(cfghost_testing::RunTransfer(host, true));
        ASSERT_TRUE(host.SaveConfigFile(image));
    }
    messages.informed.clear();
    HostOptions options;
    options.plugin = PluginPath("en");
    options.mode = 1;
    HostWindow host(options);
    EXPECT_FALSE(host.OpenConfigFile(image));
    EXPECT_EQ(host.Pages()->count(), 0);
    EXPECT_FALSE(host.NoPagesNotice()->isVisibleTo(&host));
    ASSERT_EQ(messages.informed.size(), 1u);
    EXPECT_NE(messages.First().find("\nThe file holds no block that the K04T77x pages show"), std::string::npos)
        << messages.First();
}

TEST_F(HostFileMode, AFileOfAnotherKindIsRefused) {
    const std::string file = folder.path() + "/short.cfg";
    std::ofstream(file, std::ios::binary) << "not a stream";
    HostOptions options;
    options.plugin = PluginPath("cn");
    options.version = "1156";
    HostWindow host(options);
    EXPECT_FALSE(host.OpenConfigFile(file));
    EXPECT_EQ(host.Pages()->count(), 0);
    ASSERT_EQ(messages.informed.size(), 1u);
    EXPECT_NE(messages.First().find("short.cfg"), std::string::npos) << messages.First();
    EXPECT_FALSE(host.SaveConfigFile(folder.path() + "/out.cfg"));
}

}  // namespace
}  // namespace cfghost
