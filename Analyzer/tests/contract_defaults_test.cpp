// An analyzer that overrides nothing refuses everything, and a new object has
// both blocks all zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "analyzer_interface.h"

namespace {

// Creating this class compiles only while IAnalyzer has no pure virtual method. A new method of
// the interface therefore needs a default body, and its refusal belongs in the list below.
class BareAnalyzer final : public IAnalyzer {};

// Compares raw bytes rather than fields, so a field added to a block later is covered without a
// change here.
template <class Block>
bool AllZero(const Block& block) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&block);
    return std::all_of(bytes, bytes + sizeof block, [](unsigned char b) { return b == 0; });
}

}  // namespace

TEST(AnalyzerContract, NewObjectHasZeroBlocksAndNoModelName) {
    const std::unique_ptr<IAnalyzer> analyzer = std::make_unique<BareAnalyzer>();
    EXPECT_TRUE(AllZero(analyzer->DevConfig()));
    EXPECT_TRUE(AllZero(analyzer->ReportHeader()));
    EXPECT_EQ(analyzer->GetModelName(), "");
    EXPECT_EQ(ChannelCount(analyzer->DevConfig()), 0);
}

TEST(AnalyzerContract, EveryDefaultRefuses) {
    const std::unique_ptr<IAnalyzer> analyzer = std::make_unique<BareAnalyzer>();
    // The output variables start with values other than zero, so that a default which writes even
    // a zero through its pointer is caught at the end of the test.
    std::string text = "untouched";
    int64_t time = 77;
    double value = 1.5, fraction = 2.5;
    std::atomic<int> progress{0}, cancel{0};
    uint32_t startEnd[2] = {9, 9};
    unsigned char buffer[16] = {};

    EXPECT_EQ(analyzer->GetLabelCount(), 0);
    EXPECT_EQ(analyzer->GetLabel(0, &text, &time), 0);
    EXPECT_EQ(analyzer->SetLabel(0, "a", 1), 0);
    EXPECT_EQ(analyzer->AddLabel("a", 1), 0);
    EXPECT_EQ(analyzer->DeleteLabel(0), 0);
    EXPECT_EQ(analyzer->Open("/nonexistent/file.HNV"), 0);
    EXPECT_EQ(analyzer->CreateDataFile("ID", "/tmp/x", kDataFileLive), 0);
    EXPECT_EQ(analyzer->OpenConfigFile("/nonexistent"), 0);
    EXPECT_EQ(analyzer->AttachDevice("ID", "/nonexistent"), 0);
    // Here 0 stands for success, the reverse of Open or AttachDevice, so the refusal has to be
    // some other number.
    EXPECT_NE(analyzer->ReadDeviceConfig(nullptr, &progress, &cancel), 0) << "0 would mean a configuration was read";
    EXPECT_EQ(analyzer->FetchDeviceData(0, nullptr, 0), 0);
    EXPECT_EQ(analyzer->GetFileExt(), "");
    EXPECT_EQ(analyzer->GetRecordValue(0, &value, &fraction, 0, 0), kValueNone);
    EXPECT_EQ(analyzer->GetLiveValue(0, &value, &fraction), kValueNone);
    EXPECT_EQ(analyzer->GetReportValue(0, 0, &value), 0);
    EXPECT_EQ(analyzer->SaveToFile("/tmp/x", 0, 0), 0);
    EXPECT_EQ(analyzer->SetDeviceClock(nullptr), 0);
    EXPECT_EQ(analyzer->ResetData(), 0);
    EXPECT_EQ(analyzer->CanExtractConfig(), 0);
    EXPECT_EQ(analyzer->ExtractConfig(), 0);
    EXPECT_EQ(analyzer->CanMergeFiles(), 0);
    // An unknown size is -1 and not 0, while the matching data call still answers 0.
    EXPECT_EQ(analyzer->GetConfigSize(), -1);
    EXPECT_EQ(analyzer->GetConfigData(buffer), 0);
    EXPECT_EQ(analyzer->WriteMergedHeader("/tmp/x", 0, 0), 0);
    EXPECT_EQ(analyzer->GetRecordSize(), 0);
    EXPECT_EQ(analyzer->ReadRawData(0, sizeof buffer, buffer), 0) << "no bytes copied";
    EXPECT_EQ(analyzer->GetHistoryFileCount(nullptr), 0);
    EXPECT_EQ(analyzer->GetHistoryFileInfo(nullptr, 0, startEnd), 0);
    EXPECT_EQ(analyzer->GetHistoryFileType(), 0);
    // Both upload calls refuse with 1, unlike FetchDeviceData above, so their results cannot be
    // tested the same way.
    EXPECT_EQ(analyzer->UploadHistoryFile(nullptr, 0, &progress, &cancel), 1);
    EXPECT_EQ(analyzer->UploadHistoryRange(nullptr, 0, 0, 0, 0, &progress, &cancel), 1);
    EXPECT_EQ(analyzer->Reserved42(1, 2, 3, 4, 5, 6), 0);
    EXPECT_EQ(analyzer->Reserved43(1, 2, 3), 0);
    // LastOpenError does write its output, a 0 for no system error, which the starting 77 makes
    // visible. The store and write queries below leave their path alone instead.
    int systemError = 77;
    EXPECT_EQ(analyzer->LastOpenError(&systemError), kOpenErrorUnknown);
    EXPECT_EQ(systemError, 0);
    std::string storePath = "untouched";
    EXPECT_EQ(analyzer->LastStoreError(&storePath), 0) << "no store failure known";
    EXPECT_EQ(analyzer->LastWriteError(&storePath), 0) << "no write failure known";
    EXPECT_EQ(storePath, "untouched");

    // Nothing was written through the output arguments.
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(time, 77);
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(fraction, 2.5);
    EXPECT_EQ(startEnd[0], 9u);
    // Checked again after all the calls, as a refused Open or ResetData must not leave anything in
    // the blocks either.
    EXPECT_TRUE(AllZero(analyzer->DevConfig()));
    EXPECT_TRUE(AllZero(analyzer->ReportHeader()));
}
