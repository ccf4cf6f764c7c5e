#include "tagged_history.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "fixed_text.h"

namespace tools_test {

TaggedHistory::TaggedHistory() {
    using namespace plotparse_test;
    UseFixedTimeZone();
    SimulatedInstrument instrument("Y8BS574", Line::kTcp);
    const std::string identity = ReadIdentity(instrument.link());
    const auto manager = families_.NewManager();
    EXPECT_TRUE(manager->CreateTempStore(identity, acquisition::DataMode::Upload));
    IAnalyzer& analyzer = *manager->Analyzer();
    EXPECT_EQ(analyzer.GetHistoryFileCount(&instrument.link()), 1);
    uint32_t span[2] = {};
    EXPECT_EQ(analyzer.GetHistoryFileInfo(&instrument.link(), 0, span), 1);
    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
    EXPECT_EQ(analyzer.UploadHistoryFile(&instrument.link(), span[1], &progress, &cancel), 0);
    manager->AdoptAnalyzerConfig();
    const uint64_t from = span[1] - uint64_t{kRecordSeconds} * (kRecords - 1);
    EXPECT_EQ(manager->UploadHistoryRange(&instrument.link(), span[1], 0, from, span[1], &progress, &cancel), 0);
    base_ = DataPath("boiler.VGY");
    EXPECT_TRUE(manager->SaveFile(base_, 0, 0));
    acquisition::CDataManager saved(registry());
    EXPECT_TRUE(saved.OpenFile(base_));
    if (saved.Config() != nullptr) {
        firstTime_ = saved.Config()->FirstTime;
        lastTime_ = saved.Config()->LastTime;
    }
}

void TaggedHistory::WriteCopy(const std::string& path, const std::function<void(_tagDevConfig&)>& edit) const {
    acquisition::CDataManager data(registry());
    ASSERT_TRUE(data.OpenFile(base_));
    edit(*data.Config());
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(data.SaveFile(path, 0, 0)) << path;
}

void SetTags(_tagDevConfig& config, const std::vector<std::pair<std::string, std::string>>& tags) {
    config.FileTags = {};
    config.FileTags.Shown = 1;
    config.FileTags.Count = static_cast<uint32_t>(tags.size());
    for (size_t slot = 0; slot < tags.size() && slot < kMaxFileTags; ++slot) {
        _tagFileTag& tag = config.FileTags.Tags[slot];
        tag.Used = 1;
        WriteFixedText(tag.Name, tags[slot].first);
        WriteFixedText(tag.Text, tags[slot].second);
    }
}

}  // namespace tools_test
