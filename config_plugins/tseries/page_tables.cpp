// The bytes of the records each shared page's fields lie in.
#include "page_tables.h"

#include "input_record.h"

namespace tseries {

std::vector<std::size_t> SystemPage::RecordBytes(const PageLayout& layout) { return {layout.system.block.bytes}; }

// Entry 0 sizes the fixed block and entry 1 a display group's record, the order in which the
// page's fields number their records.
std::vector<std::size_t> DisplayPage::RecordBytes(const PageLayout& layout) {
    return {layout.display.block.bytes, layout.display.groupBytes};
}

std::vector<std::size_t> InputPage::RecordBytes(const PageLayout& layout) { return {layout.input.records.bytes}; }

std::vector<cfg::PageTables> InputPage::DialogTables(const PageLayout& layout) {
    // A model without calibration records opens no dialog, and the empty list makes PageTablesAt
    // append nothing after the input page.
    if (layout.input.calibration.count == 0) return {};
    return {{kCalibrationDialog,
             text::kCalibrationCaption,
             cfg::ControlsOf<CalibrationDialog>(CalibrationDialog::RowsOf()),
             {calibration::kBytes}}};
}

// On rows, record r is output r.
std::vector<std::size_t> OutputPage::RecordBytes(const PageLayout& layout) {
    const OutputLayout& output = layout.output;
    // With a row per output, each output is a record of its own: a 32-byte block of 8-byte records
    // gives four entries. Behind a selector the fields lie in one record at a time, so one size is
    // enough.
    const std::size_t records = output.allRows ? static_cast<std::size_t>(output.records.count) : 1;
    // The parentheses matter: braces would make a two-element list of the count and the size.
    return std::vector<std::size_t>(records, output.records.bytes);
}

std::vector<std::size_t> RecordPage::RecordBytes(const PageLayout& layout) { return {layout.record.block.bytes}; }

std::vector<std::size_t> AlarmPage::RecordBytes(const PageLayout& layout) { return {layout.alarm.records.bytes}; }

std::vector<std::size_t> ReportPage::RecordBytes(const PageLayout& layout) {
    return {layout.report.block.bytes, layout.report.channels.bytes};
}

std::vector<std::size_t> PrintPage::RecordBytes(const PageLayout& layout) { return {layout.print.block.bytes}; }

std::vector<std::size_t> CommPage::RecordBytes(const PageLayout& layout) { return {layout.comm.block.bytes}; }

std::vector<cfg::PageTables> InputPageTables(const Model& model) { return TablesOf<InputPage, kInputPage>(model); }

}  // namespace tseries
