#include "views/dialogs/dialog_parts.h"

#include <QDialog>
#include <QLineEdit>

namespace views::dialogs {

void DisconnectEdits(QWidget* owner) {
    for (QLineEdit* edit : owner->findChildren<QLineEdit*>()) QObject::disconnect(edit, nullptr, owner, nullptr);
}

QDialogButtonBox* OkCancel(QDialog* dialog, int dialogId) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(DialogQText(dialogId, app_text::IDOK_BUTTON), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(app_text::IDOK_BUTTON));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(DialogQText(dialogId, app_text::IDCANCEL_BUTTON), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::number(app_text::IDCANCEL_BUTTON));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace views::dialogs
