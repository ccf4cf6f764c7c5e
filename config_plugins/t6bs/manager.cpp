// The T6BS pages as Qt widgets over their logic, and the manager that creates
// them in the order of the page table.
#include "manager.h"

#include "bound_page.h"
#include "pages.h"
#include "plugin_manager.h"
#include "text_ids.h"
#include "tseries_device.h"

namespace t6bs {
namespace {

template <class Page>
CCfgDlg* CreatePage(QWidget* parent, tseries::Device& device, const cfg::TextTable& texts) {
    auto logic = std::make_unique<Page>(device);
    const auto layout = cfg::LayoutOf<Page>(logic->Rows());
    const numedit::NumEditForm form = logic->Form();
    return new cfg::CBoundPage(parent, layout, texts, form, std::move(logic));
}

// By page kind; a row without a page is not offered yet.
constexpr cfg::PageRow<tseries::Device> kPages[] = {
    {kSystemPage, text::kCaptionSystem, CreatePage<SystemPage>},
    {kDisplayPage, text::kCaptionDisplay, CreatePage<DisplayPage>},
    {kInputPage, text::kCaptionInput, nullptr},
    {kOutputPage, text::kCaptionOutput, CreatePage<OutputPage>},
    {kFlowPage, text::kCaptionFlow, nullptr},
    {kRecordPage, text::kCaptionRecord, CreatePage<RecordPage>},
    {kAlarmPage, text::kCaptionAlarm, nullptr},
    {kReportPage, text::kCaptionReport, nullptr},
    {kPrintPage, text::kCaptionPrint, CreatePage<PrintPage>},
    {kCommPage, text::kCaptionComm, CreatePage<CommPage>},
};

}  // namespace

std::shared_ptr<IDevManager> CreateManager(const tseries::Model& model, const cfg::TextTable& texts) {
    return std::make_shared<cfg::CPluginManager<tseries::Device>>(kPages, texts, model, texts);
}

}  // namespace t6bs
