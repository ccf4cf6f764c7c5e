#pragma once
// Saving a time range of the open history file as a new file: the rules that
// put the chosen range on the file's record grid, and the save itself,
// written under a temporary name beside the target and renamed over it only
// when the analyzer reports success. The open file itself is never the
// target: its records outside the range would be gone.
#include <cstdint>
#include <string>

namespace acquisition {
class CDataManager;
}

namespace save_range {

enum class RangeRefusal {
    kNone,
    kNoInterval,        // the file has no record interval: no grid
    kStartAfterEnd,     // "请确认 [开始时间] < [结束时间] ！"
    kStartBeforeFirst,  // "[开始时间] 超出范围！"
    kEndAfterLast,      // "[结束时间] 超出范围！"
    kNoRecord,          // no record time lies inside the range
};

struct SaveRange {
    RangeRefusal refusal = RangeRefusal::kNone;
    int64_t start = 0;  // the first record time inside the chosen range
    int64_t end = 0;    // the last record time inside it
};

// Checks the chosen range against the file's records and moves it onto the
// record grid first + k x interval: the end back, the start forward.
SaveRange SnapSaveRange(int64_t start, int64_t end, int64_t firstRecord, int64_t lastRecord, int64_t interval);

enum class SaveRangeResult {
    kSaved,
    kOpenFile,  // `path` is the open file (by any name): refused
    kFailed,    // the analyzer wrote nothing or the file could not be put in place
};
// The range's records into `path`, which is as it was unless saved.
SaveRangeResult SaveRangeAs(acquisition::CDataManager& data, const std::string& path, const SaveRange& range);

}  // namespace save_range
