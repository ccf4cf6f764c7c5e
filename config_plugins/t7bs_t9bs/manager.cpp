// The T7BS and T9BS manager: the pages in the order of the page table.
#include "manager.h"

#include "input_factor.h"
#include "page_widgets.h"
#include "pages.h"
#include "plugin_manager.h"
#include "tseries_text_ids.h"

namespace t7bs_t9bs {
namespace {

using tseries::CreatePage;
using tseries::text::CaptionId;

// The input page needs its own creator because its rows depend on the model: FactorRows gives
// three rows for 56-byte records and an empty list for others, so one function serves both
// families.
CCfgDlg* CreateInputPage(QWidget* parent, tseries::Device& device, const cfg::TextTable& texts) {
    return tseries::PageWidget(parent, std::make_unique<tseries::InputPage>(device, FactorRows(*device.model().layout)),
                               texts);
}

// One table serves the T7BS and the T9BS models. The about page has its row here although the T9BS
// models do not list it among their pages, so a new page needs a row here and an entry in the page
// list of each model that is to show it.
constexpr cfg::PageRow<tseries::Device> kPages[] = {
    {tseries::kSystemPage, CaptionId(tseries::kSystemPage), CreatePage<tseries::SystemPage>},
    {tseries::kDisplayPage, CaptionId(tseries::kDisplayPage), CreatePage<tseries::DisplayPage>},
    {tseries::kInputPage, CaptionId(tseries::kInputPage), CreateInputPage},
    {tseries::kOutputPage, CaptionId(tseries::kOutputPage), CreatePage<tseries::OutputPage>},
    {tseries::kRecordPage, CaptionId(tseries::kRecordPage), CreatePage<tseries::RecordPage>},
    {tseries::kAlarmPage, CaptionId(tseries::kAlarmPage), CreatePage<tseries::AlarmPage>},
    {tseries::kReportPage, CaptionId(tseries::kReportPage), CreatePage<tseries::ReportPage>},
    {tseries::kPrintPage, CaptionId(tseries::kPrintPage), CreatePage<tseries::PrintPage>},
    {tseries::kCommPage, CaptionId(tseries::kCommPage), CreatePage<tseries::CommPage>},
    {kAboutPage, CaptionId(kAboutPage), CreatePage<AboutPage>},
};

}  // namespace

// Nothing here depends on the family; what differs between instruments comes in through the model.
std::shared_ptr<IDevManager> CreateManager(const tseries::Model& model, const cfg::TextTable& texts) {
    return std::make_shared<cfg::CPluginManager<tseries::Device>>(kPages, texts, model, texts);
}

}  // namespace t7bs_t9bs
