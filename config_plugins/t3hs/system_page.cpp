// System page of the T3HS and T9HS models: the system block (the T-series
// rows, system_rows.h) and, beside it, the record block.
#include "page_controls.h"
#include "pages.h"
#include "system_rows.h"
#include "tseries_text_ids.h"

namespace t3hs {
namespace {

using cfg::ControlKind;
using cfg::Show;
using tseries::kAbsent;
using tseries::SelectionByte;
using tseries::text::LabelId;
using tseries::text::ListId;
using Row = SystemPage::Row;

constexpr int R = tseries::kRecordPage;
constexpr std::size_t kAutoBackupAt = 2;  // in the record block; the backup time follows it

// Ties the offset to the record block: Place() turns kRecordRecord into that block's start, while
// the rows from SystemRows use kSystemRecord. An offset given without this wrapper would have to
// name its record itself.
constexpr cfg::Field RecordByte(std::size_t offset, int optionsId = 0, Show show = Show::Option) {
    return SelectionByte(offset, optionsId, show, SystemPage::kRecordRecord);
}

// A plain function, so both backup rows can name it as their enabled test.
bool OnAutoBackup(const SystemPage& p) { return p.AutoBackup(); }

// The intervals by their index.
cfg::Options Intervals(const SystemPage& p) {
    cfg::Options options = tseries::RecordIntervals(p.Texts());
    // With the values emptied only the texts remain, so the byte holds the position in the list: 1
    // is the second interval, 2 s, as the factory configuration has it.
    options.values.clear();
    return options;
}

}  // namespace

// Runs while the base class is still being constructed, so it takes the layout as a parameter and
// must not depend on a finished page.
std::vector<Row> SystemPage::RowsOf(const tseries::PageLayout& layout) {
    std::vector<Row> rows = tseries::SystemRows<SystemPage>(
        layout.system.channelMode ? tseries::Compensation::kFromChannel : tseries::Compensation::kNotShown,
        kSystemRecord);
    rows.push_back({.id = 5154,
                    .kind = ControlKind::Combo,
                    .label = LabelId(R, 5154),
                    .row = 4,
                    .field = RecordByte(0),
                    .options = Intervals});
    rows.push_back({.id = 5153,
                    .kind = ControlKind::Combo,
                    .label = LabelId(R, 5153),
                    .row = 5,
                    .field = RecordByte(1, ListId(R, 5153))});
    rows.push_back({.id = 5155,
                    .kind = ControlKind::Check,
                    .text = LabelId(R, 5155),
                    .row = 6,
                    .field = RecordByte(kAutoBackupAt, 0, Show::Check)});
    // The backup's hour and minute under the box, each in the column of the
    // page's values, as its other lists are.
    if (layout.record.backupHourAt != kAbsent) {
        // backupHourAt counts from the start of the record block, and the minute is the byte after
        // it. A layout with kAbsent there ends at the check box.
        rows.push_back({.id = 5122,
                        .kind = ControlKind::Combo,
                        .label = LabelId(R, 5122),
                        .row = 7,
                        .field = RecordByte(layout.record.backupHourAt),
                        .enabled = OnAutoBackup,
                        .options = [](const SystemPage&) { return tseries::TwoDigits(24); }});
        rows.push_back({.id = 5124,
                        .kind = ControlKind::Combo,
                        .label = LabelId(R, 5124),
                        .row = 8,
                        .field = RecordByte(layout.record.backupHourAt + 1),
                        .enabled = OnAutoBackup,
                        .options = [](const SystemPage&) { return tseries::TwoDigits(60); }});
    }
    return rows;
}

SystemPage::SystemPage(tseries::Device& device) : BlockPage(RowsOf(*device.model().layout), {}, device) {}

// Reads the same byte as the check box 5155, but straight from the image at its absolute offset.
// Exactly 1 counts as on; another value such as 255 leaves the hour and minute disabled.
bool SystemPage::AutoBackup() const { return image().U8(Layout().record.block.at + kAutoBackupAt) == 1; }

// Every record number other than kRecordRecord gets the system block, so a third block would need
// its own case here.
std::pair<std::size_t, std::size_t> SystemPage::Place(int record) const {
    const tseries::Block& block = record == kRecordRecord ? Layout().record.block : Layout().system.block;
    return {block.at, block.bytes};
}

}  // namespace t3hs
