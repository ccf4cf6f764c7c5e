// Both language builds of the K04T77x plug-in, loaded as the host loads them:
// their exports, captions, and pages created once and freed with the manager.
#include <gtest/gtest.h>

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <cstring>
#include <vector>

#include "k04t77x_image.h"
#include "plugin_library.h"
#include "qt_application.h"

namespace cfghost {
namespace {

using cfghost_testing::PluginPath;

void SetHeader(k04t77x::BlockHeader& header, std::uint16_t length, std::uint8_t type) {
    header.length.set(length);
    header.type = type;
}

// A raw image with two input channels, the record block and one math block.
std::vector<char> RawImage() {
    auto image = std::make_unique<k04t77x::K04T77xImage>();
    // The count must agree with the loop below, which gives each channel two headers: one in the
    // index and one on its input block.
    image->inputCount.set(2);
    for (int i = 0; i < 2; ++i) {
        SetHeader(image->index[i].header, 16, 12);
        SetHeader(image->inputs[i].header, 132, 3);
    }
    SetHeader(image->record.header, 5042, 4);
    image->mathCount.set(1);
    // This head is filled as raw bytes, low byte first: 824 is 0x0338, so 0x38 and then 0x03,
    // followed by 18 in the third byte.
    image->math[0].head[0] = static_cast<std::uint8_t>(824 & 0xFF);
    image->math[0].head[1] = static_cast<std::uint8_t>(824 >> 8);
    image->math[0].head[2] = 18;
    std::vector<char> bytes(sizeof *image);
    std::memcpy(bytes.data(), image.get(), bytes.size());
    return bytes;
}

// The name completes the plug-in's file name, so "en" opens K04T77x_en.so. The captions are the
// window titles expected of pages 0 and 2.
struct Build {
    const char* name;
    const char* inputCaption;
    const char* recordCaption;
};

using PluginBuilds = cfghost_testing::QtTest<>;

TEST_F(PluginBuilds, LoadWithTheirCaptionsAndFreeTheirPagesWithTheManager) {
    const Build builds[] = {{"en", "InputCfg", "RecordCfg"}, {"cn", "信号输入", "记录组态"}};
    // Both builds in one process: their text tables must not mix.
    std::vector<std::unique_ptr<PluginLibrary>> libraries;
    // Both libraries are opened before either is used, so the first build's captions are checked
    // with the second already loaded.
    for (const Build& build : builds) {
        std::string error;
        libraries.push_back(PluginLibrary::Open(PluginPath(build.name), error));
        ASSERT_NE(libraries.back(), nullptr) << error;
    }
    const std::vector<char> raw = RawImage();
    for (std::size_t b = 0; b < std::size(builds); ++b) {
        const Build& build = builds[b];
        PluginLibrary& library = *libraries[b];
        EXPECT_EQ(library.ModelCode(), "K04T77x");
        EXPECT_FALSE(library.Icon().isNull());

        QWidget host;
        // A QPointer turns null when its widget is deleted, which is how the test sees the pages
        // go. The host widget is declared outside the manager's scope: were it destroyed first, it
        // would delete its child pages itself and the check would prove nothing about the manager.
        QPointer<QWidget> input, record;
        {
            auto manager = library.CreateManager();
            // Until a configuration is loaded there are no pages, so even index 0 gives null.
            EXPECT_EQ(manager->GetPageCount(), 0);
            EXPECT_EQ(manager->CreatePage(0, &host), nullptr);
            EXPECT_EQ(manager->GetConfigSize(), 38340);
            ASSERT_EQ(manager->SetVersion("V1.0-1156"), 1);
            ASSERT_EQ(manager->SetMode(0), 1);
            // A successful load returns the configuration's size, the same 38340 that
            // GetConfigSize gives, where the two setters return 1.
            ASSERT_EQ(manager->LoadFromBuffer(raw.data(), static_cast<unsigned>(raw.size())), 38340);
            // The two input channels share one page, so two inputs, one math block and the record
            // block make three pages. Page 1 is never created here, so the manager is also freed
            // with a page left unmade.
            ASSERT_EQ(manager->GetPageCount(), 3) << build.name << ": input, math and record pages";
            input = manager->CreatePage(0, &host);
            record = manager->CreatePage(2, &host);
            ASSERT_NE(input, nullptr);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(input->windowTitle().toStdString(), build.inputCaption);
            EXPECT_EQ(record->windowTitle().toStdString(), build.recordCaption);
            EXPECT_EQ(input->parentWidget(), &host);
            EXPECT_TRUE(input->isHidden()) << "created hidden; the host shows it";
            EXPECT_NE(input->findChild<QWidget*>("5052"), nullptr) << "control numbers are object names";
            EXPECT_EQ(manager->CreatePage(0, &host), nullptr) << "a page is created once";
            // With three pages the valid indexes are 0 to 2; 3 and -1 test just past each end.
            EXPECT_EQ(manager->CreatePage(3, &host), nullptr);
            EXPECT_EQ(manager->CreatePage(-1, &host), nullptr);
        }
        EXPECT_TRUE(input.isNull()) << build.name << ": the manager deletes its pages";
        EXPECT_TRUE(record.isNull());
    }
}

TEST_F(PluginBuilds, AFileThatIsNoPluginIsRefused) {
    std::string error;
    EXPECT_EQ(PluginLibrary::Open(std::string(TAVERIC_BIN_DIR) + "/ConfigPlugins/none.so", error), nullptr);
    EXPECT_FALSE(error.empty());
    // Cleared so that the text checked next cannot be left over from the first refusal.
    error.clear();
    EXPECT_EQ(PluginLibrary::Open(std::string(TAVERIC_BIN_DIR) + "/libWirelink.so", error), nullptr);
    EXPECT_NE(error.find("no configuration plug-in"), std::string::npos) << error;
}

// The failure has to show in Open itself, before any call to CreateManager, as a null result. The
// error text must carry both the library's path and the reason.
TEST_F(PluginBuilds, APlugInThatCannotMakeItsManagerIsRefusedWithItsReason) {
    std::string error;
    EXPECT_EQ(PluginLibrary::Open(THROWING_PLUGIN, error), nullptr);
    EXPECT_NE(error.find(THROWING_PLUGIN), std::string::npos) << error;
    EXPECT_NE(error.find("page kind 21"), std::string::npos) << error;
}

}  // namespace
}  // namespace cfghost
