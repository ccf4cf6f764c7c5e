// The T3BS manager: the pages in the order of the page table.
#include "manager.h"

#include "page_widgets.h"
#include "pages.h"
#include "plugin_manager.h"
#include "tseries_text_ids.h"

namespace t3bs {
namespace {

using tseries::CreatePage;
using tseries::text::CaptionId;

// Pairs ten page ids with their captions and the functions that create their widgets, then builds
// a model's device manager over these rows. The ids and their order match the page list in the
// model descriptors, so keep the two in step.
constexpr cfg::PageRow<tseries::Device> kPages[] = {
    {tseries::kSystemPage, CaptionId(tseries::kSystemPage), CreatePage<tseries::SystemPage>},
    {tseries::kDisplayPage, CaptionId(tseries::kDisplayPage), CreatePage<tseries::DisplayPage>},
    {tseries::kInputPage, CaptionId(tseries::kInputPage), tseries::CreateInputPage},
    {tseries::kOutputPage, CaptionId(tseries::kOutputPage), CreatePage<tseries::OutputPage>},
    {tseries::kRecordPage, CaptionId(tseries::kRecordPage), CreatePage<tseries::RecordPage>},
    {tseries::kAlarmPage, CaptionId(tseries::kAlarmPage), CreatePage<tseries::AlarmPage>},
    {tseries::kReportPage, CaptionId(tseries::kReportPage), CreatePage<tseries::ReportPage>},
    {tseries::kPrintPage, CaptionId(tseries::kPrintPage), CreatePage<tseries::PrintPage>},
    {tseries::kCommPage, CaptionId(tseries::kCommPage), CreatePage<tseries::CommPage>},
    {kDescriptionPage, CaptionId(kDescriptionPage), CreatePage<DescriptionPage>},
};

}  // namespace

std::shared_ptr<IDevManager> CreateManager(const tseries::Model& model, const cfg::TextTable& texts) {
    // The last two arguments are the pair a tseries::Device is constructed from. The rows have
    // static storage, so they stay valid after this call returns.
    return std::make_shared<cfg::CPluginManager<tseries::Device>>(kPages, texts, model, texts);
}

}  // namespace t3bs
