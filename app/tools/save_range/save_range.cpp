#include "save_range.h"

#include <unistd.h>

#include <filesystem>

#include "acquisition/data_manager.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "views/dialogs/time_range.h"

namespace save_range {
namespace fs = std::filesystem;

SaveRange SnapSaveRange(int64_t start, int64_t end, int64_t firstRecord, int64_t lastRecord, int64_t interval) {
    SaveRange range;
    if (interval <= 0) {
        range.refusal = RangeRefusal::kNoInterval;
        return range;
    }
    switch (views::dialogs::CheckTimeRange(start, end, firstRecord, lastRecord)) {
        case views::dialogs::RangeError::StartAfterEnd: range.refusal = RangeRefusal::kStartAfterEnd; return range;
        case views::dialogs::RangeError::StartBeforeFirst:
            range.refusal = RangeRefusal::kStartBeforeFirst;
            return range;
        case views::dialogs::RangeError::EndAfterLast: range.refusal = RangeRefusal::kEndAfterLast; return range;
        case views::dialogs::RangeError::None: break;
    }
    range.end = end - (end - firstRecord) % interval;
    range.start = start + (interval - (start - firstRecord) % interval) % interval;
    if (range.start > range.end) range.refusal = RangeRefusal::kNoRecord;
    return range;
}

namespace {

// A new empty file beside `path` with its extension, so that the analyzer
// writes what it would write to `path`; empty when none could be made.
std::string TemporaryBeside(const std::string& path) {
    // The analyzer's writer keeps the mode of the file it replaces, so this
    // one has what a new file gets.
    std::string name;
    const int fd = platform::CreateTemporaryBeside(path, name, fs::path(path).extension().string());
    if (fd < 0) return {};
    ::close(fd);
    return name;
}

}  // namespace

SaveRangeResult SaveRangeAs(acquisition::CDataManager& data, const std::string& path, const SaveRange& range) {
    if (range.refusal != RangeRefusal::kNone || range.start < 0 || range.end > UINT32_MAX) {
        return SaveRangeResult::kFailed;
    }
    const auto from = static_cast<uint32_t>(range.start);
    const auto to = static_cast<uint32_t>(range.end);
    if (platform::SameFile(path, data.Path())) return SaveRangeResult::kOpenFile;
    std::error_code error;
    const std::string temporary = TemporaryBeside(path);
    if (temporary.empty()) return SaveRangeResult::kFailed;
    if (data.SaveFile(temporary, from, to) && fs::file_size(temporary, error) > 0 && !error) {
        fs::rename(temporary, path, error);
        if (!error) return SaveRangeResult::kSaved;
    }
    fs::remove(temporary, error);
    return SaveRangeResult::kFailed;
}

}  // namespace save_range
