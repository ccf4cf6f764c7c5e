/*
 * Builds the upload's file list by asking a callback for each index from the highest down, passing
 * over unreadable files and repeated spans.
 */
#include "devices/upload/history_listing.h"

#include <unordered_set>

namespace devices {

std::vector<HistoryFileEntry> ListHistoryFiles(int count,
                                               const std::function<std::optional<HistoryFileEntry>(int)>& info) {
    std::vector<HistoryFileEntry> files;
    std::unordered_set<uint64_t> spans;
    for (int k = 0; k < count && files.size() < static_cast<size_t>(kMaxHistoryFiles); ++k) {
        const std::optional<HistoryFileEntry> entry = info(count - 1 - k);
        if (!entry) continue;
        // Start fills the upper 32 bits and end the lower, so keys match only when both times do.
        if (spans.insert(uint64_t{entry->start} << 32 | entry->end).second) files.push_back(*entry);
    }
    return files;
}

}  // namespace devices
