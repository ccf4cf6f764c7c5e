/*
 * Decides which lines of a start fit under the process's open-files limit. DescriptorsForAStart
 * takes the count, PlanStart spends what is left line by line, and ShortOfDescriptorsText puts the
 * plan and the count into words, so both need the same count.
 */
#include "acquisition/descriptor_budget.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "acquisition/acquisition_texts.h"
#include "acquisition/data_folders.h"
#include "acquisition/save_outcome.h"
#include "text/resource_texts.h"

namespace acquisition {

platform::DescriptorUse DescriptorsForAStart() {
    // As a descriptor names its file: without links or a "..".
    std::error_code error;
    // The error_code overload does not throw; on failure the folder is empty.
    std::string folder = std::filesystem::weakly_canonical(TempStoreFolder(), error).string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return platform::CurrentDescriptorUse([&](const std::string& file) { return IsTempStorePath(file, folder); });
}

StartBudget PlanStart(const std::vector<LineToStart>& lines, const platform::DescriptorUse& use) {
    StartBudget budget;
    // The writes' share is not open now: it is kept whenever a line starts.
    long free = use.limit < 0 ? -1 : std::max(0L, use.limit - use.reserved - use.open - kStoreWritesAtOnce);
    long wanted = kStoreWritesAtOnce;
    for (const LineToStart& line : lines) {
        const bool needs = line.instruments > 0 && !line.holdsLine;
        if (needs) wanted += kDescriptorsPerLine;
        if (!line.asked) {
            budget.starts.push_back(false);
            continue;
        }
        // With limit 100, 40 reserved and 38 open, 6 remain after the writes' 16: three lines
        // start and a fourth is left out. A free of -1 means no limit. Lines that need no
        // descriptors always fit.
        const bool fits = !needs || free < 0 || (budget.linesLeftOut == 0 && free >= kDescriptorsPerLine);
        if (fits && needs && free >= 0) free -= kDescriptorsPerLine;
        budget.starts.push_back(fits);
        if (!fits) {
            ++budget.linesLeftOut;
            budget.instrumentsLeftOut += line.instruments;
        }
    }
    // In that example four lines make wanted 16 + 8 = 24, so 38 + 24 = 62 goes to LimitLeaving.
    if (budget.linesLeftOut > 0) budget.limitForAll = platform::LimitLeaving(use.open + wanted);
    return budget;
}

std::string ShortOfDescriptorsText(const StartBudget& budget, const platform::DescriptorUse& use,
                                   const std::vector<std::string>& leftOutNames) {
    const std::string needed = std::to_string(budget.limitForAll);
    return app_text::FormatText(
        app_text::LoadString(IDS_START_SHORT_OF_DESCRIPTORS),
        {std::to_string(budget.instrumentsLeftOut), std::to_string(budget.linesLeftOut),
         std::to_string(kDescriptorsPerLine), std::to_string(kStoreWritesAtOnce), std::to_string(use.open),
         std::to_string(use.limit), std::to_string(use.reserved), FirstNames(leftOutNames), needed, needed, needed});
}

}  // namespace acquisition
