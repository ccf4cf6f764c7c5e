#pragma once
// The T3HS and T9HS pages without widgets beside the shared ones: the system
// page, which edits the record block too, and the shift report page.
#include "shared_pages.h"

namespace t3hs {

// The flow page's kind (the flow page is the family's own).
inline constexpr int kFlowPage = tseries::kFamilyPage;
inline constexpr int kReportPage = tseries::kFamilyPage + 1;

// System page (template 5000): alias, language and cold junction of the
// system block, and interval, record type and backup of the record block.
class SystemPage final : public tseries::BlockPage<SystemPage> {
public:
    using Row = cfg::Control<SystemPage>;
    explicit SystemPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const tseries::PageLayout& layout);
    // The automatic backup is on (the box ticked): the backup time takes input.
    bool AutoBackup() const;

    enum Records { kSystemRecord = 0, kRecordRecord = 1 };

protected:
    std::pair<std::size_t, std::size_t> Place(int record) const override;
};

// Report page (template 5009): the count of shifts (0 .. 5) and the hour each
// starts at, the end of a shift being the start of the next one.
class ReportPage final : public tseries::BlockPage<ReportPage> {
public:
    using Row = cfg::Control<ReportPage>;
    explicit ReportPage(tseries::Device& device);
    static std::vector<Row> RowsOf();
    // The shifts whose rows take input.
    int Shifts() const;
    // Sets byte `boundary` (1 .. 6) to an hour, refused when the shifts would
    // leave the order of the day.
    cfg::Outcome SetBoundary(int boundary, int hour);

protected:
    std::pair<std::size_t, std::size_t> Place(int record) const override;

private:
    mutable int shown_ = 5;
};

}  // namespace t3hs
