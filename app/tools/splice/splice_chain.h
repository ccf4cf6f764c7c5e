#pragma once
// Which files of a folder follow one another in time: the chain that file
// splicing offers around the open file. Pure arithmetic over record spans, in
// signed 64-bit seconds.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace splice {

// The largest gap, in seconds, that each choice of the gap-limit box allows;
// 0 is no limit, as is a choice outside the table.
int64_t GapLimitSeconds(int choice);
inline constexpr int kGapLimitChoices = 14;

struct FileSpan {
    int64_t first = 0;  // first record time
    int64_t last = 0;   // last record time
};

// A stable order by first record time, then by last: the indices of `spans`.
std::vector<size_t> TimeOrder(const std::vector<FileSpan>& spans);

struct Chain {
    std::vector<bool> covered;  // lies inside another file; never chained
    std::vector<bool> chained;  // belongs to the chain around the base
    // A file that contains the whole chain, found when the base itself is
    // covered; -1 when none.
    int covering = -1;
    int64_t start = 0;  // first record of the chain
    int64_t end = 0;    // last record of the chain
};

// The chain through `sorted[base]` (spans in TimeOrder) with the base's
// record interval and a gap limit (0: none). A file joins on a side when it
// starts (ends) at least one interval before (after) the chain reached so
// far, does not reach as far as the chain's other end, and leaves a gap no
// larger than the limit.
Chain ScanChain(const std::vector<FileSpan>& sorted, size_t base, int64_t interval, int64_t gapLimit);

// The nearest chained index below (above) `from`; -1 (sorted size) when none.
int PreviousChained(const Chain& chain, int from);
int NextChained(const Chain& chain, int from);

}  // namespace splice
