// The T6BS pages as Qt widgets over their logic, and the manager that creates
// them in the order of the page table.
#include "manager.h"

#include "bound_dialog.h"
#include "bound_page.h"
#include "pages.h"
#include "plugin_manager.h"
#include "text_ids.h"
#include "tseries_device.h"
#include "tseries_text_ids.h"

namespace t6bs {
namespace {

// Builds a widget page over the logic of one page class. The rows and the edit form are read into
// locals first because the last argument gives the logic away: the order in which arguments are
// evaluated is not fixed, so calling Rows() or Form() inside the call could reach an already
// emptied pointer.
template <class Page>
CCfgDlg* CreatePage(QWidget* parent, tseries::Device& device, const cfg::TextTable& texts) {
    auto logic = std::make_unique<Page>(device);
    const auto layout = cfg::LayoutOf<Page>(logic->Rows());
    const numedit::NumEditForm form = logic->Form();
    return new cfg::CBoundPage(parent, layout, texts, form, std::move(logic));
}

// The length is passed along because a string_view need not end in a null character.
QString Caption(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The input page shows the calibration dialog over itself.
CCfgDlg* CreateInputPage(QWidget* parent, tseries::Device& device, const cfg::TextTable& texts) {
    auto logic = std::make_unique<InputPage>(device);
    // Moving the unique_ptr hands over ownership but leaves the object at its address, so this
    // reference still reaches the logic after the page has taken it.
    InputPage& input = *logic;
    const auto layout = cfg::LayoutOf<InputPage>(logic->Rows());
    const numedit::NumEditForm form = logic->Form();
    auto* page = new cfg::CBoundPage(parent, layout, texts, form, std::move(logic));
    // The runner is set once the page exists, since the page is the dialog's parent. It keeps its
    // own copy of the form but only a reference to the texts, so the text table must outlive the
    // page.
    input.SetDialogRunner([page, &texts, form](std::unique_ptr<tseries::CalibrationDialog> dialog) {
        // Read before the dialog logic is moved into the widget, for the same reason as in
        // CreatePage.
        const auto controls = cfg::LayoutOf<tseries::CalibrationDialog>(dialog->Rows());
        cfg::CBoundDialog shown(page, Caption(texts.Text(tseries::text::kCalibrationCaption)), controls, texts, form,
                                std::move(dialog));
        shown.Run();
    });
    return page;
}

// By page kind; a row without a page is not offered yet.
constexpr cfg::PageRow<tseries::Device> kPages[] = {
    {kSystemPage, text::kCaptionSystem, CreatePage<SystemPage>},
    {kDisplayPage, text::kCaptionDisplay, CreatePage<DisplayPage>},
    {kInputPage, text::kCaptionInput, CreateInputPage},
    {kOutputPage, text::kCaptionOutput, CreatePage<OutputPage>},
    {kFlowPage, text::kCaptionFlow, CreatePage<FlowPage>},
    {kRecordPage, text::kCaptionRecord, CreatePage<RecordPage>},
    {kAlarmPage, text::kCaptionAlarm, CreatePage<AlarmPage>},
    {kReportPage, text::kCaptionReport, CreatePage<ReportPage>},
    {kPrintPage, text::kCaptionPrint, CreatePage<PrintPage>},
    {kCommPage, text::kCaptionComm, CreatePage<CommPage>},
};

}  // namespace

std::shared_ptr<IDevManager> CreateManager(const tseries::Model& model, const cfg::TextTable& texts) {
    return std::make_shared<cfg::CPluginManager<tseries::Device>>(kPages, texts, model, texts);
}

}  // namespace t6bs
