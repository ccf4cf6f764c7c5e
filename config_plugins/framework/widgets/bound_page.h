#pragma once
// A page built from a table of controls and driven by its page logic (see
// ControlPanel): the host embeds it, and every change goes straight into the
// image through the logic.
#include <memory>
#include <span>

#include "cfg_dlg.h"
#include "control.h"
#include "control_panel.h"
#include "numedit/num_edit_form.h"
#include "page_view.h"
#include "text_table.h"

namespace cfg {

class CBoundPage : public CCfgDlg {
    Q_OBJECT

public:
    // The page owns its logic; the texts must outlive the page.
    CBoundPage(QWidget* parent, std::span<const ControlSpec> controls, const TextTable& texts,
               const numedit::NumEditForm& form, std::unique_ptr<IPageLogic> logic);

    void LoadPage() override;

    // A control by its number.
    QWidget* Control(int id) const { return panel_->Control(id); }

protected:
    bool CommitEditor(QWidget* editor) override { return panel_->Commit(editor); }
    IPageLogic* Logic() override { return logic_.get(); }

private:
    std::unique_ptr<IPageLogic> logic_;
    ControlPanel* panel_;
};

}  // namespace cfg
