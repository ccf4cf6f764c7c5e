/*
 * Works out which files of a folder form a run in time around one base file. TimeOrder sorts the
 * spans, and ScanChain needs that order: CoveredFiles walks it once to drop contained files, then
 * two passes go outward from the base, first to earlier files, then to later ones. PreviousChained
 * and NextChained step through the flags the scan leaves.
 */
#include "splice_chain.h"

#include <algorithm>
#include <numeric>

namespace splice {

int64_t GapLimitSeconds(int choice) {
    // The array size is tied to kGapLimitChoices, so raising the constant without adding a value
    // leaves a trailing zero, which means no limit.
    static constexpr int64_t kSeconds[kGapLimitChoices] = {0,     60,    600,   1800,  3600,   7200,   10800,
                                                           21600, 28800, 43200, 86400, 172800, 432000, 864000};
    return choice >= 0 && choice < kGapLimitChoices ? kSeconds[choice] : 0;
}

std::vector<size_t> TimeOrder(const std::vector<FileSpan>& spans) {
    std::vector<size_t> order(spans.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (spans[a].first != spans[b].first) return spans[a].first < spans[b].first;
        return spans[a].last < spans[b].last;
    });
    return order;
}

namespace {

// Files that another file's span contains, in one walk over the time order:
// of two files with the same first record the shorter goes, and a file that
// ends before the running file does goes.
std::vector<bool> CoveredFiles(const std::vector<FileSpan>& sorted) {
    std::vector<bool> covered(sorted.size(), false);
    if (sorted.empty()) return covered;
    size_t running = 0;
    for (size_t i = 1; i < sorted.size(); ++i) {
        const FileSpan& file = sorted[i];
        // Spans 0-100, 0-200 and 50-150: the second covers the first and takes over as running
        // file, then the third ends before 200 and is covered. Of two equal spans the earlier in
        // the order is covered.
        if (file.first == sorted[running].first && sorted[running].last <= file.last) {
            covered[running] = true;
            running = i;
        } else if (file.last > sorted[running].last) {
            running = i;
        } else {
            covered[i] = true;
        }
    }
    return covered;
}

}  // namespace

Chain ScanChain(const std::vector<FileSpan>& sorted, size_t base, int64_t interval, int64_t gapLimit) {
    Chain chain;
    chain.covered = CoveredFiles(sorted);
    chain.chained.assign(sorted.size(), false);
    if (base >= sorted.size()) return chain;
    // The base stays in its chain even when another file covers it.
    chain.chained[base] = true;
    const FileSpan open = sorted[base];
    const bool openCovered = chain.covered[base];
    chain.start = open.first;
    chain.end = open.last;

    int64_t first = open.first;
    int64_t last = open.last;
    for (size_t j = base; j-- > 0;) {
        if (chain.covered[j]) continue;
        const FileSpan& file = sorted[j];
        // With interval 60, limit 600 and a chain starting at 10000, a file ending at 9400 joins,
        // as 9940 <= 10000, and one ending at 9300 does not, as 9940 > 9900.
        if (openCovered && file.first <= first && file.last >= last) {
            chain.covering = static_cast<int>(j);
        } else if (!(file.first <= first - interval && (gapLimit == 0 || first - interval <= file.last + gapLimit) &&
                     file.last < last)) {
            continue;
        }
        chain.chained[j] = true;
        first = file.first;
        last = file.last;
        chain.start = first;
    }

    // Starts again from the open file's own span, so what the pass above reached does not limit
    // this side.
    int64_t end = open.last;
    int64_t start = open.first;
    for (size_t j = base + 1; j < sorted.size(); ++j) {
        if (chain.covered[j]) continue;
        const FileSpan& file = sorted[j];
        if (openCovered && file.first <= start && file.last >= end) {
            chain.covering = static_cast<int>(j);
        } else if (!(end + interval <= file.last && (gapLimit == 0 || file.first - gapLimit <= end + interval) &&
                     file.first > start)) {
            continue;
        }
        chain.chained[j] = true;
        start = file.first;
        end = file.last;
        chain.end = end;
    }
    return chain;
}

int PreviousChained(const Chain& chain, int from) {
    for (int i = from - 1; i >= 0; --i) {
        if (chain.chained[static_cast<size_t>(i)]) return i;
    }
    return -1;
}

int NextChained(const Chain& chain, int from) {
    const int size = static_cast<int>(chain.chained.size());
    for (int i = from + 1; i < size; ++i) {
        if (chain.chained[static_cast<size_t>(i)]) return i;
    }
    return size;
}

}  // namespace splice
