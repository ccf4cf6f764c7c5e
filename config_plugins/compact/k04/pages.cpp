// The K04 pages as Qt widgets over their logic, and the manager that creates
// them.
#include "bound_dialog.h"
#include "bound_page.h"
#include "device.h"
#include "input_page.h"
#include "math_page.h"
#include "math_page_widget.h"
#include "plugin.h"
#include "plugin_manager.h"
#include "record_page.h"
#include "text_ids.h"

namespace k04 {
namespace {

template <class Page>
CCfgDlg* CreatePage(QWidget* parent, Device& device, const cfg::TextTable& texts) {
    auto logic = std::make_unique<Page>(device.Image(), texts);
    const auto layout = cfg::LayoutOf<Page>(logic->Rows());
    const numedit::NumEditForm form = logic->Form();
    return new cfg::CBoundPage(parent, layout, texts, form, std::move(logic));
}

// The math page shows its setup dialogs over itself.
CCfgDlg* CreateMathPage(QWidget* parent, Device& device, const cfg::TextTable& texts) {
    auto logic = std::make_unique<math::MathPage>(device.Image(), texts);
    math::MathPage& math = *logic;
    const numedit::NumEditForm form = logic->Form();
    auto* page = new math::CMathCfgDlg(parent, texts, form, std::move(logic));
    math.SetDialogRunner([page, &texts, form](math::MathDialog& dialog) {
        cfg::CBoundDialog shown(page, QString::fromStdString(dialog.caption), dialog.controls, texts, form,
                                std::move(dialog.logic));
        shown.Run();
    });
    return page;
}

// By page kind; the math page comes with the math channels.
constexpr cfg::PageRow<Device> kPages[] = {
    {kInputPage, text::kCaptionInput, CreatePage<InputPage>},
    {kMathPage, text::kCaptionMath, CreateMathPage},
    {kRecordPage, text::kCaptionRecord, CreatePage<RecordPage>},
};

}  // namespace

std::shared_ptr<IDevManager> CreateManager(const Model& model, const cfg::TextTable& texts) {
    return std::make_shared<cfg::CPluginManager<Device>>(kPages, texts, model, texts.language);
}

}  // namespace k04
