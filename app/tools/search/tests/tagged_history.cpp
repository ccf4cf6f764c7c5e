/*
 * Makes one history file by a simulated upload, notes its first and last record times, and writes
 * edited copies of it for the tests to search.
 */
#include "tagged_history.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fixed_text.h"

namespace tools_test {

TaggedHistory::TaggedHistory() {
    using namespace plotparse_test;
    UseFixedTimeZone();
    base_ = UploadedHistoryFile(families_, "Y8BS574", kRecords, kRecordSeconds, "boiler.VGY");
    acquisition::CDataManager saved(registry());
    EXPECT_TRUE(saved.OpenFile(base_));
    // EXPECT_TRUE goes on after a failed open, so the configuration may be null here; both times
    // then stay 0.
    if (saved.Config() != nullptr) {
        firstTime_ = saved.Config()->FirstTime;
        lastTime_ = saved.Config()->LastTime;
    }
}

void TaggedHistory::WriteCopy(const std::string& path, const std::function<void(_tagDevConfig&)>& edit) const {
    // Each copy starts from the base file, so edits do not build up from one copy to the next.
    acquisition::CDataManager data(registry());
    ASSERT_TRUE(data.OpenFile(base_));
    data.EditConfig(edit);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(data.SaveFile(path, 0, 0)) << path;
}

void SetTags(_tagDevConfig& config, const std::vector<std::pair<std::string, std::string>>& tags) {
    // Clears the whole block first, so no earlier tag survives behind the new ones.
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
