#pragma once
// Small pieces every dialog of the views builds itself from: widgets named by
// their control numbers and texts from the dialog's table.
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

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

// OK and Cancel, wired to the dialog's accept and reject.
QDialogButtonBox* OkCancel(QDialog* dialog, int dialogId);

}  // namespace views::dialogs
