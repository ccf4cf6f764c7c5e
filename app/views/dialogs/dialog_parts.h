#pragma once
// Small pieces every dialog of the views builds itself from: widgets named by
// their control numbers and texts from the dialog's table.
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QLineEdit;
class QTableWidget;

#include "text/common_texts.h"
#include "views/dialogs/dialog_texts.h"

namespace views::dialogs {

inline QString DialogQText(int dialog, int control) { return QString::fromStdString(DialogLabel(dialog, control)); }

template <typename W, typename... Args>
W* Named(int control, Args&&... args) {
    auto* widget = new W(std::forward<Args>(args)...);
    widget->setObjectName(QString::number(control));
    return widget;
}

inline QLabel* Label(int dialog, int control) { return Named<QLabel>(control, DialogQText(dialog, control)); }
inline QPushButton* Button(int dialog, int control) {
    return Named<QPushButton>(control, DialogQText(dialog, control));
}

// The edits of a dialog report their last focus loss while the dialog is
// destroyed; its destructor calls this first, so that no handler of its own
// runs on a half-destroyed dialog.
void DisconnectEdits(QWidget* owner);

// A list of channels with a check box in its first column: one row a channel
// (number and name), the channel number kept with the check box.
struct CheckListRow {
    int channel = 0;
    std::string name;
    bool checked = false;
};
QTableWidget* CheckList(int control, const QString& checkTitle, const std::vector<CheckListRow>& rows, int checkWidth,
                        int nameWidth);
bool IsRowChecked(const QTableWidget* list, int row);
void SetRowChecked(QTableWidget* list, int row, bool on);

// An edit for decimal numbers with a full stop, whatever the locale, and the
// number it holds (0 when none); an edit for whole numbers from `low` to
// `high` (no wider than `maximumWidth` when one is given). Text dropped on
// either without the focus ends the edit at once (editingFinished).
QLineEdit* DecimalEdit(int control);
double DecimalOf(const QLineEdit* edit);
QLineEdit* IntegerEdit(int control, int low, int high, int maximumWidth = 0);

// OK and Cancel, wired to the dialog's accept and reject.
QDialogButtonBox* OkCancel(QDialog* dialog, int dialogId);

}  // namespace views::dialogs
