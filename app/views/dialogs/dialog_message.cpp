/*
 * Sends a message to the installed hook or, when that is empty, to a QMessageBox that blocks until
 * closed. Errors pass through the same function, so one hook catches both kinds.
 */
#include "views/dialogs/dialog_message.h"

#include <QMessageBox>
#include <utility>

#include "views/dialogs/dialog_texts.h"

namespace views::dialogs {
namespace {

// The hook is built on first call, so installing one works even while other files' statics are
// still being initialised.
DialogMessageHook& Hook() {
    static DialogMessageHook hook;
    return hook;
}

}  // namespace

void ShowViewMessage(QWidget* owner, MessageIcon icon, const std::string& text, const std::string& caption) {
    if (Hook()) {
        Hook()(text, caption);
        return;
    }
    const QString title = QString::fromStdString(caption);
    const QString body = QString::fromStdString(text);
    if (icon == MessageIcon::Error) {
        QMessageBox::critical(owner, title, body);
    } else {
        QMessageBox::warning(owner, title, body);
    }
}

void ShowDialogError(QWidget* owner, const std::string& text) {
    ShowViewMessage(owner, MessageIcon::Error, text, DialogString(kTextHint));
}

DialogMessageHook SetDialogMessageHook(DialogMessageHook hook) { return std::exchange(Hook(), std::move(hook)); }

}  // namespace views::dialogs
