#pragma once
// The list of history files an instrument reports, as the upload shows it:
// the newest file first, a file whose start and end both match one already
// listed left out, at most kMaxHistoryFiles entries.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace devices {

inline constexpr int kMaxHistoryFiles = 65535;

struct HistoryFileEntry {
    uint32_t start = 0;  // instrument-local seconds
    uint32_t end = 0;
    int type = 0;
    bool operator==(const HistoryFileEntry&) const = default;
};

// `count` files; `info(index)` gives the span of the instrument's file index
// (0 oldest), or nothing when it cannot be read; `type()` the file type of the
// span read last. Asks for the newest file first and stops once the table is
// full.
std::vector<HistoryFileEntry> ListHistoryFiles(int count,
                                               const std::function<std::optional<HistoryFileEntry>(int)>& info);

}  // namespace devices
