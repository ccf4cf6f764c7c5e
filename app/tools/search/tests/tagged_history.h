#pragma once
// Real history files for the tools' tests: the last records of the simulated
// Y8BS574's history, uploaded through its family analyzer and saved as the
// program saves them; then copies of that file with a changed device
// configuration block (tags, alias, channel states), written by the analyzer.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/data_manager.h"
#include "family_bench.h"

namespace tools_test {

inline constexpr int kRecordSeconds = 60;
inline constexpr int kRecords = 20;

class TaggedHistory {
public:
    TaggedHistory();

    const acquisition::CAnalyzerRegistry& registry() const { return families_.registry(); }
    // The uploaded file (a ".VGY" file).
    const std::string& BaseFile() const { return base_; }
    uint32_t FirstTime() const { return firstTime_; }
    uint32_t LastTime() const { return lastTime_; }

    // Writes the base file's records to `path` with the block changed by `edit`.
    void WriteCopy(const std::string& path, const std::function<void(_tagDevConfig&)>& edit) const;

private:
    plotparse_test::InstalledFamilies families_;
    std::string base_;
    uint32_t firstTime_ = 0;
    uint32_t lastTime_ = 0;
};

// Sets the tag flag and the tags (name, text) from slot 0 on, each in use;
// the count is the number of tags.
void SetTags(_tagDevConfig& config, const std::vector<std::pair<std::string, std::string>>& tags);

}  // namespace tools_test
