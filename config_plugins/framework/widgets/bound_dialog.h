#pragma once
// Modal dialogs opened from pages (tables of sections, gas compositions, oil
// properties, calibrations), built and bound the same way as a page: a table
// of controls over a logic. The dialog works on a private copy of what it
// edits and writes it back only on OK.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "control.h"
#include "control_panel.h"
#include "numedit/num_edit_form.h"
#include "page_view.h"
#include "record_copy.h"
#include "text_table.h"

namespace cfg {

class CBoundDialog : public QDialog {
    Q_OBJECT

public:
    // The buttons OK and Cancel carry the numbers 1 and 2 and the texts of the
    // table's language. The dialog owns its
    // logic; the texts must outlive it.
    CBoundDialog(QWidget* parent, const QString& caption, std::span<const ControlSpec> controls, const TextTable& texts,
                 const numedit::NumEditForm& form, std::unique_ptr<IDialogLogic> logic);

    // Shows the dialog and waits for OK or Cancel (or hands it to the test
    // driver); QDialog::Accepted when OK wrote the copy back.
    int Run();

    QWidget* Control(int id) const { return panel_->Control(id); }
    void Reload();

    // OK: what is being typed is taken first; a refusal keeps the dialog open.
    void accept() override;

private:
    std::unique_ptr<IDialogLogic> logic_;
    ControlPanel* panel_;
};

// Tests run dialogs without a person: while a driver is set, Run() shows the
// dialog and calls the driver, which works its controls and ends with
// accept() or reject(); a dialog the driver leaves open is cancelled.
using DialogDriver = std::function<void(CBoundDialog&)>;
// nullptr (an empty driver) restores waiting for the user.
void SetDialogDriver(DialogDriver driver);

}  // namespace cfg
