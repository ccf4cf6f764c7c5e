/*
 * Builds the dialog for one port, a name above the link controls, and on OK copies the checked
 * values into the caller's record. The constructor shows its own copy of that record, the link
 * part through LinkFields. accept checks the name, then the link, and returns with the dialog
 * still open if either is refused.
 */
#include "devices/dialogs/port_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "devices/dialogs/dialog_support.h"
#include "devices/dialogs/link_fields.h"
#include "devices/dialogs/name_check.h"
#include "text/common_texts.h"

namespace devices {

// record and database are kept by reference and must outlive the dialog. The controls are filled
// from the copy in values_, so Cancel leaves the caller's record untouched.
CManModuleDlg::CManModuleDlg(int portId, device_db::PortRecord& record, device_db::CDeviceDatabase& database,
                             QWidget* parent)
    : QDialog(parent), portId_(portId), record_(record), database_(database), values_(record) {
    setObjectName(QString::number(IDD_PORT));
    setWindowTitle(StringText(portId > 0 ? IDS_MODIFY : IDS_ADD));
    auto* grid = new QGridLayout(this);
    name_ = Named(new QLineEdit(this), IDC_PORT_NAME);
    grid->addWidget(MakeLabel(this, IDD_PORT, IDC_NAME_LABEL), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 2);
    linkFields_ = new LinkFields(this, IDD_PORT, grid, 1);
    auto* buttons = new QDialogButtonBox(this);
    Named(buttons->addButton(DialogText(IDD_PORT, app_text::IDOK_BUTTON), QDialogButtonBox::AcceptRole),
          app_text::IDOK_BUTTON)
        ->setDefault(true);
    Named(buttons->addButton(DialogText(IDD_PORT, app_text::IDCANCEL_BUTTON), QDialogButtonBox::RejectRole),
          app_text::IDCANCEL_BUTTON);
    grid->addWidget(buttons, linkFields_->NextRow(), 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &CManModuleDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CManModuleDlg::reject);

    name_->setText(QString::fromStdString(values_.name));
    linkFields_->Show(values_.param);
}

void CManModuleDlg::accept() {
    const QString name = name_->text().trimmed();
    const QString label = DialogText(IDD_PORT, IDC_NAME_LABEL);
    const std::string text = name.toStdString();
    if (!NameAccepted(
            name, label, [&] { return database_.CheckPortName(text, portId_); }, database_))
        return;
    // Take fills a copy that starts from values_, so a refused link changes neither values_ nor
    // the caller's record, and whatever Take does not set keeps its value.
    device_db::PortRecord values = values_;
    if (!linkFields_->Take(values.param)) return;
    values.name = text;
    values.id = portId_;
    values_ = values;
    record_ = values_;
    QDialog::accept();
}

}  // namespace devices
