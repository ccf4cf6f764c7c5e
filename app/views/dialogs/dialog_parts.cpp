/*
 * Builds the widgets the dialogs share and reads their state back as plain values. Control numbers
 * become object names, so a widget can be found again by its number. Apart from the button box,
 * widgets start without a parent and are owned once a layout places them in a dialog.
 */
#include "views/dialogs/dialog_parts.h"

#include <QDialog>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QTableWidget>

#include "numedit/decimal_validator.h"
#include "numedit/unfocused_change.h"
#include "platform/c_number.h"
#include "views/model/view_texts.h"

namespace views::dialogs {

// Row i of the table is rows[i]; nothing here turns sorting on, so callers may use one index for
// both.
QTableWidget* CheckList(int control, const QString& checkTitle, const std::vector<CheckListRow>& rows, int checkWidth,
                        int nameWidth) {
    auto* list = Named<QTableWidget>(control, static_cast<int>(rows.size()), 2);
    list->setHorizontalHeaderLabels({checkTitle, QString::fromStdString(ViewText(kTextChannel))});
    list->verticalHeader()->hide();
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnWidth(0, checkWidth);
    list->setColumnWidth(1, nameWidth);
    list->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        check->setCheckState(rows[i].checked ? Qt::Checked : Qt::Unchecked);
        check->setData(Qt::UserRole, rows[i].channel);
        list->setItem(i, 0, check);
        list->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(rows[i].name)));
    }
    return list;
}

// The row must exist and have its check item, as CheckList makes them; QTableWidget::item returns
// null for an empty cell or a row out of range.
bool IsRowChecked(const QTableWidget* list, int row) { return list->item(row, 0)->checkState() == Qt::Checked; }

void SetRowChecked(QTableWidget* list, int row, bool on) {
    list->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QLineEdit* DecimalEdit(int control) {
    auto* edit = Named<QLineEdit>(control);
    edit->setValidator(new numedit::DecimalValidator(edit));
    numedit::FinishEditingOnChangeWithoutFocus(edit);
    return edit;
}

QLineEdit* IntegerEdit(int control, int low, int high, int maximumWidth) {
    auto* edit = Named<QLineEdit>(control);
    // The validator limits typing but doesn't guarantee the range: with 10 to 500, a lone 5 is
    // accepted as an unfinished entry and can still be read from the edit.
    edit->setValidator(new QIntValidator(low, high, edit));
    if (maximumWidth > 0) edit->setMaximumWidth(maximumWidth);
    numedit::FinishEditingOnChangeWithoutFocus(edit);
    return edit;
}

double DecimalOf(const QLineEdit* edit) { return platform::ParseDecimal(edit->text().toStdString()).value_or(0.0); }

void DisconnectEdits(QWidget* owner) {
    // Cuts only connections whose receiver is the owner, for edits at any depth of nested widgets;
    // their links to other objects stay.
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
