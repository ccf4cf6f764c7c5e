// CHistoryFile: the analyzer chosen by the file's extension, and a header that
// never points into an analyzer object that has been replaced.
#include <gtest/gtest.h>

#include "acquisition/history_file.h"
#include "plugin_folder.h"

namespace acquisition_test {
namespace {

class HistoryFile : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string alpha = folder.Place(kAlpha, "Alpha.so");
        ASSERT_TRUE(registry.LoadAnalyzer(alpha));
        control = ResetControl(alpha);
        ASSERT_TRUE(control);
        control->modelName = "K04T771";
    }

    AnalyzerFolder folder;
    acquisition::CAnalyzerRegistry registry;
    FakeAnalyzerControl* control = nullptr;
};

TEST_F(HistoryFile, OpensWithTheAnalyzerOfTheExtension) {
    acquisition::CHistoryFile file(registry);
    EXPECT_EQ(file.Header(), nullptr);

    ASSERT_TRUE(file.Open("/data/report.dat"));
    EXPECT_EQ(control->openPath, "/data/report.dat");
    EXPECT_EQ(file.Path(), "/data/report.dat");
    EXPECT_EQ(file.Name(), "K04T771");
    ASSERT_NE(file.Analyzer(), nullptr);
    EXPECT_EQ(file.Header(), &file.Analyzer()->ReportHeader());
    // The extension's case does not matter.
    EXPECT_TRUE(file.Open("/data/REPORT.DAT"));
}

TEST_F(HistoryFile, FailedOpenLeavesNoHeader) {
    acquisition::CHistoryFile file(registry);
    ASSERT_TRUE(file.Open("/data/first.hnv"));
    ASSERT_NE(file.Header(), nullptr);

    // The analyzer refuses the next file: its predecessor, and the header in
    // it, are gone.
    control->openResult = 0;
    EXPECT_FALSE(file.Open("/data/second.hnv"));
    EXPECT_EQ(file.Header(), nullptr);
    EXPECT_EQ(file.Name(), "");
    EXPECT_NE(file.Analyzer(), nullptr);
    EXPECT_EQ(control->liveObjects, 1);

    // No analyzer for these at all.
    control->openResult = 1;
    for (const char* path : {"/data/third.xyz", "/data/no_extension", "/data.dat/no_extension", "/data/dot."}) {
        ASSERT_TRUE(file.Open("/data/ok.hnv"));
        EXPECT_FALSE(file.Open(path)) << path;
        EXPECT_EQ(file.Analyzer(), nullptr) << path;
        EXPECT_EQ(file.Header(), nullptr) << path;
        EXPECT_EQ(file.Path(), path);
    }
    EXPECT_EQ(control->liveObjects, 0);
}

}  // namespace
}  // namespace acquisition_test
