// The K55 page kinds: the K55 page of each kind the engine's page does not
// show, and the virtual channels' page.
#include "k55_models.h"
#include "page_widgets.h"
#include "pages.h"

namespace k55 {
namespace {

using tseries::KindRow;

constexpr tseries::PageKindRow kPageKinds[] = {
    KindRow<SystemPage, tseries::kSystemPage>(), KindRow<DisplayPage, tseries::kDisplayPage>(),
    KindRow<InputPage, tseries::kInputPage>(),   KindRow<OutputPage, tseries::kOutputPage>(),
    KindRow<AlarmPage, tseries::kAlarmPage>(),   KindRow<ReportPage, tseries::kReportPage>(),
    KindRow<PrintPage, tseries::kPrintPage>(),   KindRow<VirtualPage, kVirtualPage>(),
};

}  // namespace

tseries::PageKinds PageKinds() { return kPageKinds; }

}  // namespace k55
