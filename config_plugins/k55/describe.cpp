// The K55 pages a model has, as the table check over every plug-in sees them.
#include "k55_texts.h"
#include "pages.h"
#include "table_check.h"
#include "tseries_text_ids.h"

namespace k55 {
namespace {

// Builds the tables from the same RowsOf the page's constructor uses, so the check sees the very
// rows the page shows. It needs neither a device nor a page object.
template <class Page>
cfg::PageTables Tables(int kind, const K55Form& form, std::vector<std::size_t> records) {
    return {kind, tseries::text::CaptionId(kind), cfg::ControlsOf<Page>(Page::RowsOf(form)), std::move(records)};
}

cfg::PluginTables Describe(const tseries::Model& model) {
    const K55Form& form = FormOf(model);
    const tseries::PageLayout& layout = form.layout;
    // The numbers in braces are the sizes of the places a page's fields lie in. The display page's
    // second size, 1, is the single scale byte that DisplayPage::Place gives for kScaleRecord; the
    // report page's 12 is the step from one channel's entry to the next in DefaultReport.
    cfg::PluginTables tables{model.code,
                             {Tables<SystemPage>(tseries::kSystemPage, form, {layout.system.block.bytes}),
                              Tables<DisplayPage>(tseries::kDisplayPage, form, {layout.display.block.bytes, 1}),
                              Tables<InputPage>(tseries::kInputPage, form, {layout.input.records.bytes}),
                              Tables<OutputPage>(tseries::kOutputPage, form, {layout.output.records.bytes}),
                              Tables<AlarmPage>(tseries::kAlarmPage, form, {layout.alarm.records.bytes}),
                              Tables<ReportPage>(tseries::kReportPage, form, {layout.report.block.bytes, 12}),
                              Tables<PrintPage>(tseries::kPrintPage, form, {layout.print.block.bytes}),
                              Tables<CommPage>(tseries::kCommPage, form, {layout.comm.block.bytes})}};
    // Only a model with virtual records has the virtual page, so it is added last and on
    // condition.
    if (form.virtualRecords.count > 0)
        tables.pages.push_back(Tables<VirtualPage>(kVirtualPage, form, {form.virtualRecords.bytes}));
    return tables;
}

}  // namespace

// One entry for each model; what differs between them comes from FormOf(model) inside Describe.
cfg::PluginTables TablesK55B544() { return Describe(kK55B544); }
cfg::PluginTables TablesK55T544() { return Describe(kK55T544); }
cfg::PluginTables TablesK55T757() { return Describe(kK55T757); }
cfg::PluginTables TablesK55T754() { return Describe(kK55T754); }
cfg::PluginTables TablesK55T774() { return Describe(kK55T774); }
cfg::PluginTables TablesK55T748() { return Describe(kK55T748); }
cfg::PluginTables TablesK55T742() { return Describe(kK55T742); }

}  // namespace k55
