// The T3HS and T9HS manager: the pages in the order of the page table. The
// flow page (kFlowPage) stands between Output and Alarm.
#include "manager.h"

#include "flow_page_widget.h"
#include "page_widgets.h"
#include "pages.h"
#include "plugin_manager.h"
#include "tseries_text_ids.h"

namespace t3hs {
namespace {

using tseries::CreatePage;
using tseries::text::CaptionId;

constexpr cfg::PageRow<tseries::Device> kPages[] = {
    {tseries::kSystemPage, CaptionId(tseries::kSystemPage), CreatePage<SystemPage>},
    {tseries::kInputPage, CaptionId(tseries::kInputPage), tseries::CreateInputPage},
    {tseries::kOutputPage, CaptionId(tseries::kOutputPage), CreatePage<tseries::OutputPage>},
    {kFlowPage, CaptionId(kFlowPage), CreateFlowPage},
    {tseries::kAlarmPage, CaptionId(tseries::kAlarmPage), CreatePage<tseries::AlarmPage>},
    {tseries::kDisplayPage, CaptionId(tseries::kDisplayPage), CreatePage<tseries::DisplayPage>},
    {kReportPage, CaptionId(kReportPage), CreatePage<ReportPage>},
    {tseries::kPrintPage, CaptionId(tseries::kPrintPage), CreatePage<tseries::PrintPage>},
    {tseries::kCommPage, CaptionId(tseries::kCommPage), CreatePage<tseries::CommPage>},
};

}  // namespace

std::shared_ptr<IDevManager> CreateManager(const tseries::Model& model, const cfg::TextTable& texts) {
    return std::make_shared<cfg::CPluginManager<tseries::Device>>(kPages, texts, model, texts);
}

}  // namespace t3hs
