/*
 * Joins the flow page's logic to its Qt widget, so that the logic can put a question and show a
 * dialog without knowing Qt. The logic is created here and moved into the page, and the two
 * callbacks are then set on it through a reference.
 */
#include "flow_page_widget.h"

#include <QPushButton>

#include "bound_dialog.h"
#include "flow_page.h"
#include "flow_texts.h"
#include "messages.h"
#include "page_widgets.h"

namespace t3hs {
namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

CCfgDlg* CreateFlowPage(QWidget* parent, tseries::Device& device, const cfg::TextTable& texts) {
    // The reference and the form are taken before the move, which empties the pointer but leaves
    // the object at its address.
    auto logic = std::make_unique<FlowPage>(device);
    FlowPage& flow = *logic;
    const numedit::NumEditForm form = logic->Form();
    CCfgDlg* page = tseries::PageWidget(parent, std::move(logic), texts);
    flow.SetQuestion([page](std::string_view question) { return cfg::Messages().Ask(page, std::string(question)); });
    // The texts are captured by reference and must outlive the page; the form is a copy.
    flow.SetDialogRunner([page, &texts, form](std::unique_ptr<DeviceDialog> dialog) {
        // Rows and kind are read first, because the dialog is moved away in the constructor call
        // below.
        const auto controls = cfg::LayoutOf<DeviceDialog>(dialog->Rows());
        const int kind = DeviceDialog::KindOf(dialog->Fields());
        cfg::CBoundDialog shown(page, Q(texts.Text(tseries::text::CaptionId(kind))), controls, texts, form,
                                std::move(dialog));
        // The dialog's OK saves the device's settings into the loop.
        if (auto* save = shown.findChild<QPushButton*>("1"))
            save->setText(texts.language == cfg::PluginLanguage::kChinese ? "保存" : "Save");
        shown.Run();
    });
    return page;
}

}  // namespace t3hs
