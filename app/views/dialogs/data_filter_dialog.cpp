/*
 * Lets the user type the row step of the data list. The constructor shows the given step, leaving
 * the edit with a step below 1 brings up an error message, and Step converts the text when the
 * caller asks.
 */
#include "views/dialogs/data_filter_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "views/dialogs/data_filter.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"

namespace views::dialogs {

CDataFilterDlg::CDataFilterDlg(int step, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kDialogDataFilter));
    setWindowTitle(DialogQText(kDialogDataFilter, 0));
    edit_ = IntegerEdit(1099, -999999999, 999999999);
    edit_->setText(QString::number(ShownFilterStep(step)));
    auto* row = new QHBoxLayout;
    row->addWidget(Label(kDialogDataFilter, 3000));
    row->addWidget(edit_);
    row->addWidget(Label(kDialogDataFilter, 3001));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(OkCancel(this, kDialogDataFilter));
    connect(edit_, &QLineEdit::editingFinished, this, [this] {
        // toInt gives 0 for empty or unreadable text, so that is reported too. The text itself is
        // left alone; Step reads "" or "-5" as 1.
        if (!IsValidFilterStep(edit_->text().trimmed().toInt()))
            ShowDialogError(nullptr, DialogString(kTextFilterStep));
    });
}

int CDataFilterDlg::Step() const { return ShownFilterStep(edit_->text().trimmed().toInt()); }

// The edit is still alive here; QWidget deletes it later, when its handler should no longer run.
CDataFilterDlg::~CDataFilterDlg() { DisconnectEdits(this); }

}  // namespace views::dialogs
