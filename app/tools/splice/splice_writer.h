#pragma once
// Writes a spliced history file: the header the analyzer writes for the whole
// range, then the raw records of each file in time order on one record grid,
// records already written left out and missing records filled with a filler
// word. Streams in blocks of at most 4096 bytes into a file written beside
// the target under a temporary name and renamed over it only when everything
// worked: a failed or cancelled splice leaves no file behind and the target
// as it was.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IAnalyzer;

namespace splice {

// One file of the splice, with its records' span.
struct SplicePart {
    IAnalyzer* analyzer = nullptr;
    int64_t first = 0;
    int64_t last = 0;
    int64_t interval = 0;
};

struct SplicePlan {
    std::vector<SplicePart> parts;  // in ascending time
    IAnalyzer* headerWriter = nullptr;
    int64_t grid = 0;      // a record time on the grid every part must keep
    int64_t interval = 0;  // of the open file
    uint32_t recordSize = 0;
    uint32_t filler = 0;     // the word missing records are filled with
    std::string headerPath;  // where the analyzer writes the header first
    std::string target;
};

enum class SpliceResult {
    kWritten,
    kCancelled,
    kNoInterval,    // a record interval of 0 or less
    kOffGrid,       // a file's records lie off the open file's grid, or another interval
    kHeaderFailed,  // the analyzer wrote no header
    kReadFailed,    // a file gave fewer record bytes than its span holds
    kWriteFailed,   // the target's folder refused the file
};

// The filler word for missing records of files with this extension: -1.0E20
// as a single-precision value for "HWQ", the raw code -31098 twice otherwise.
uint32_t FillerWord(const std::string& extension);

// Told the bytes of the records written so far of all of them, after each block.
using SpliceProgress = std::function<void(uint64_t done, uint64_t total)>;

// Writes the plan; `cancel` is read between blocks. The header file is
// removed in every case.
SpliceResult WriteSplicedFile(const SplicePlan& plan, const SpliceProgress& progress, const std::atomic<bool>* cancel);

}  // namespace splice
