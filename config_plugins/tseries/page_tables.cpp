#include "page_tables.h"

#include "input_record.h"

namespace tseries {
namespace {

template <class Page>
cfg::PageTables Tables(PageKind kind, const std::vector<cfg::Control<Page>>& rows, std::vector<std::size_t> records) {
    return PageTablesOf<Page>(kind, rows, std::move(records));
}

}  // namespace

cfg::PageTables SharedPageTables(PageKind kind, const PageLayout& layout) {
    switch (kind) {
        case kSystemPage: return Tables(kind, SystemPage::RowsOf(layout), {layout.system.block.bytes});
        case kDisplayPage:
            return Tables(kind, DisplayPage::RowsOf(layout), {layout.display.block.bytes, layout.display.groupBytes});
        case kInputPage: return Tables(kind, InputPage::RowsOf(layout), {layout.input.records.bytes});
        case kOutputPage: {
            // On rows, record r is output r.
            const OutputLayout& output = layout.output;
            const std::size_t records = output.allRows ? static_cast<std::size_t>(output.records.count) : 1;
            return Tables(kind, OutputPage::RowsOf(layout), std::vector<std::size_t>(records, output.records.bytes));
        }
        case kRecordPage: return Tables(kind, RecordPage::RowsOf(layout), {layout.record.block.bytes});
        case kAlarmPage: return Tables(kind, AlarmPage::RowsOf(layout), {layout.alarm.records.bytes});
        case kReportPage:
            return Tables(kind, ReportPage::RowsOf(layout), {layout.report.block.bytes, layout.report.channels.bytes});
        case kPrintPage: return Tables(kind, PrintPage::RowsOf(layout), {layout.print.block.bytes});
        case kCommPage: return Tables(kind, CommPage::RowsOf(layout), {layout.comm.block.bytes});
        case kCalibrationDialog:
            return {kind,
                    text::kCalibrationCaption,
                    cfg::ControlsOf<CalibrationDialog>(CalibrationDialog::RowsOf()),
                    {calibration::kBytes}};
        case kFamilyPage: break;
    }
    return {kind, 0, {}, {}};
}

std::vector<cfg::PageTables> InputPageTables(const Model& model) {
    const PageLayout& layout = *model.layout;
    std::vector<cfg::PageTables> pages{SharedPageTables(kInputPage, layout)};
    if (layout.input.calibration.count > 0) pages.push_back(SharedPageTables(kCalibrationDialog, layout));
    return pages;
}

}  // namespace tseries
