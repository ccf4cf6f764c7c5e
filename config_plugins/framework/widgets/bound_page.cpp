/*
 * Ties page logic to a panel of controls: the panel's reload callback runs LoadPage, which renders
 * the logic's current view.
 */
#include "bound_page.h"

#include <QGridLayout>

namespace cfg {

// The panel takes *logic_, so logic_ must stay declared before panel_.
CBoundPage::CBoundPage(QWidget* parent, std::span<const ControlSpec> controls, const TextTable& texts,
                       const numedit::NumEditForm& form, std::unique_ptr<IPageLogic> logic)
    : CCfgDlg(parent),
      logic_(std::move(logic)),
      panel_(new ControlPanel(this, new QGridLayout(this), controls, texts, form, *logic_, [this] { LoadPage(); })) {}

void CBoundPage::LoadPage() {
    firstLoad = false;
    panel_->Render(logic_->View());
}

}  // namespace cfg
