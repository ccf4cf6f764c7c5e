// The K55 page kinds: each shared kind through the K55 page, with the
// control ids and forms of its model, and the virtual channels' page.
#include "k55_models.h"
#include "page_tables.h"
#include "page_widgets.h"
#include "pages.h"

namespace k55 {
namespace {

// The bytes of each record a page's fields lie in: its block or record, and
// the display's flag byte and the report's channel records beside their blocks.
std::vector<std::size_t> RecordsOf(int kind, const tseries::Model& model) {
    const tseries::PageLayout& layout = *model.layout;
    switch (kind) {
        case tseries::kSystemPage: return {layout.system.block.bytes};
        case tseries::kDisplayPage: return {layout.display.block.bytes, 1};
        case tseries::kInputPage: return {layout.input.records.bytes};
        case tseries::kOutputPage: return {layout.output.records.bytes};
        case tseries::kAlarmPage: return {layout.alarm.records.bytes};
        case tseries::kReportPage: return {layout.report.block.bytes, 12};
        case tseries::kPrintPage: return {layout.print.block.bytes};
        case tseries::kCommPage: return {layout.comm.block.bytes};
        case kVirtualPage: return {FormOf(model).virtualRecords.bytes};
    }
    return {};
}

template <class Page, int kind>
std::vector<cfg::PageTables> Tables(const tseries::Model& model) {
    return {tseries::PageTablesOf<Page>(kind, Page::RowsOf(FormOf(model)), RecordsOf(kind, model))};
}

template <class Page, int kind>
constexpr tseries::PageKindRow Row() {
    return {kind, tseries::CreatePage<Page>, Tables<Page, kind>};
}

constexpr tseries::PageKindRow kPageKinds[] = {
    Row<SystemPage, tseries::kSystemPage>(), Row<DisplayPage, tseries::kDisplayPage>(),
    Row<InputPage, tseries::kInputPage>(),   Row<OutputPage, tseries::kOutputPage>(),
    Row<AlarmPage, tseries::kAlarmPage>(),   Row<ReportPage, tseries::kReportPage>(),
    Row<PrintPage, tseries::kPrintPage>(),   Row<CommPage, tseries::kCommPage>(),
    Row<VirtualPage, kVirtualPage>(),
};

}  // namespace

tseries::PageKinds PageKinds() { return kPageKinds; }

}  // namespace k55
