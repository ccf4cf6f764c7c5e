// The K55 manager: the pages in the order of the page table; the virtual
// channels' page is offered while the image shows it.
#include "manager.h"

#include "page_widgets.h"
#include "pages.h"
#include "plugin_manager.h"
#include "tseries_text_ids.h"

namespace k55 {
namespace {

using tseries::CreatePage;
using tseries::text::CaptionId;

constexpr cfg::PageRow<tseries::Device> kPages[] = {
    {tseries::kSystemPage, CaptionId(tseries::kSystemPage), CreatePage<SystemPage>},
    {tseries::kDisplayPage, CaptionId(tseries::kDisplayPage), CreatePage<DisplayPage>},
    {tseries::kInputPage, CaptionId(tseries::kInputPage), CreatePage<InputPage>},
    {tseries::kOutputPage, CaptionId(tseries::kOutputPage), CreatePage<OutputPage>},
    {tseries::kAlarmPage, CaptionId(tseries::kAlarmPage), CreatePage<AlarmPage>},
    {tseries::kReportPage, CaptionId(tseries::kReportPage), CreatePage<ReportPage>},
    {tseries::kPrintPage, CaptionId(tseries::kPrintPage), CreatePage<PrintPage>},
    {tseries::kCommPage, CaptionId(tseries::kCommPage), CreatePage<CommPage>},
    {kVirtualPage, CaptionId(kVirtualPage), CreatePage<VirtualPage>},
};

}  // namespace

std::shared_ptr<IDevManager> CreateManager(const tseries::Model& model, const cfg::TextTable& texts) {
    return std::make_shared<cfg::CPluginManager<tseries::Device>>(kPages, texts, model, texts);
}

}  // namespace k55
