/*
 * Builds the input page's widget and gives its logic the means to run the calibration dialog over
 * that widget.
 */
#include "page_widgets.h"

#include "bound_dialog.h"
#include "shared_pages.h"
#include "tseries_text_ids.h"

namespace tseries {

CCfgDlg* CreateInputPage(QWidget* parent, Device& device, const cfg::TextTable& texts) {
    auto logic = std::make_unique<InputPage>(device);
    InputPage& input = *logic;
    // Read before the move below empties `logic`; `input` stays usable because the move passes on
    // the pointer, not the object.
    const numedit::NumEditForm form = logic->Form();
    CCfgDlg* page = PageWidget(parent, std::move(logic), texts);
    // `texts` is captured by reference and must outlive the page.
    input.SetDialogRunner([page, &texts, form](std::unique_ptr<CalibrationDialog> dialog) {
        const auto controls = cfg::LayoutOf<CalibrationDialog>(dialog->Rows());
        const std::string_view caption = texts.Text(text::kCalibrationCaption);
        cfg::CBoundDialog shown(page, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                                controls, texts, form, std::move(dialog));
        shown.Run();
    });
    return page;
}

}  // namespace tseries
