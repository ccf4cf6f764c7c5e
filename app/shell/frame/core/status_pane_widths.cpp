/*
 * Divides a given width among panes by lowering one common level until they fit. The input is
 * first brought into range; then the asked widths stand, are levelled, or are replaced by shares
 * of the text widths. The result adds up to the available width exactly.
 */
#include "shell/frame/core/status_pane_widths.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace frame {
namespace {

int64_t Sum(const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), int64_t{0}); }

// Every pane held to `level` but never below its floor.
std::vector<int> Levelled(const std::vector<int>& asked, const std::vector<int>& floors, int level) {
    std::vector<int> widths(asked.size());
    for (size_t i = 0; i < asked.size(); ++i) widths[i] = std::max(floors[i], std::min(asked[i], level));
    return widths;
}

}  // namespace

// The shorter list sets the number of panes. Asked {80, 300, 140} with needed {20, 100, 60} and
// 400 available gives level 180 and widths {80, 180, 140}.
std::vector<int> StatusPaneWidths(const std::vector<int>& asked, const std::vector<int>& needed, int available) {
    const size_t n = std::min(asked.size(), needed.size());
    if (n == 0) return {};
    available = std::max(available, 0);
    std::vector<int> widths(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<int> floors(n);
    for (size_t i = 0; i < n; ++i) {
        widths[i] = std::max(widths[i], 0);
        // A floor never exceeds its asked width, so levelling cannot widen a pane.
        floors[i] = std::clamp(needed[i], 0, widths[i]);
    }
    if (Sum(widths) > available) {
        if (Sum(floors) <= available) {
            // The highest level at which the panes still fit.
            int low = 0, high = *std::max_element(widths.begin(), widths.end());
            while (low < high) {
                // Rounded up so that low = mid makes progress: with low 4 and high 5, rounding
                // down would pick 4 again without end.
                const int mid = low + (high - low + 1) / 2;
                if (Sum(Levelled(widths, floors, mid)) <= available) {
                    low = mid;
                } else {
                    high = mid - 1;
                }
            }
            widths = Levelled(widths, floors, low);
        } else {
            const int64_t total = Sum(floors);
            // total is above available here and so not zero. Floors {100, 200} in 150 give {50,
            // 100}.
            for (size_t i = 0; i < n; ++i) widths[i] = static_cast<int>(floors[i] * int64_t{available} / total);
        }
    }
    // The sum is at most available by now, so the last pane can only grow; it also takes what the
    // division rounded off.
    widths.back() += available - static_cast<int>(Sum(widths));
    return widths;
}

}  // namespace frame
