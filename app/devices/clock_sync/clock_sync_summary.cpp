/*
 * Builds the message top down: the counts, then one row per reason from the grouped leading
 * failures, then the number of those left unnamed.
 */
#include "devices/clock_sync/clock_sync_summary.h"

#include <algorithm>

#include "devices/upload/device_tool_texts.h"

namespace devices {
namespace {

constexpr const char* kNameSeparator = "、";

// The named failures by reason, in the order each reason was first met.
std::vector<std::pair<std::string, std::string>> NamesByReason(const std::vector<ClockSyncFailure>& failures) {
    std::vector<std::pair<std::string, std::string>> groups;
    // The cap counts instruments, not reasons, so a reason first met after the 50th failure gets
    // no row.
    for (size_t i = 0; i < std::min(failures.size(), kClockFailuresNamed); ++i) {
        const ClockSyncFailure& failure = failures[i];
        // Searching a vector keeps the reasons in first-met order: A/1 x, A/2 y, B/1 x become
        // "A/1、B/1" for x, then "A/2" for y.
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.second == failure.reason; });
        if (group == groups.end()) {
            groups.emplace_back(failure.instrument, failure.reason);
        } else {
            group->first += kNameSeparator + failure.instrument;
        }
    }
    return groups;
}

}  // namespace

std::string ClockSyncSummary(int succeeded, int total, bool stopped, const std::vector<ClockSyncFailure>& notSet) {
    const int unset = static_cast<int>(notSet.size());
    std::string text = stopped ? ToolText(IDS_CLOCK_STOPPED, {succeeded, total, unset})
                               : ToolText(IDS_CLOCK_SUMMARY, {succeeded, total});
    if (notSet.empty()) return text;
    text += "\n" + ToolText(IDS_CLOCK_NOT_SET);
    for (const auto& [names, reason] : NamesByReason(notSet))
        text += "\n" + app_text::FormatText(ToolText(IDS_CLOCK_UNSET_ROW), {names, reason});
    // With 53 failures this adds 3; with exactly 50 the line is left out.
    if (notSet.size() > kClockFailuresNamed)
        text += "\n" + ToolText(IDS_CLOCK_MORE_UNSET, {static_cast<int>(notSet.size() - kClockFailuresNamed)});
    return text;
}

}  // namespace devices
