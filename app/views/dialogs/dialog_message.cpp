#include "views/dialogs/dialog_message.h"

#include <QMessageBox>
#include <utility>

#include "views/dialogs/dialog_texts.h"

namespace views::dialogs {
namespace {

DialogMessageHook& Hook() {
    static DialogMessageHook hook;
    return hook;
}

}  // namespace

void ShowDialogError(QWidget* owner, const std::string& text) {
    const std::string caption = DialogString(kTextHint);
    if (Hook()) {
        Hook()(text, caption);
        return;
    }
    QMessageBox::critical(owner, QString::fromStdString(caption), QString::fromStdString(text));
}

DialogMessageHook SetDialogMessageHook(DialogMessageHook hook) { return std::exchange(Hook(), std::move(hook)); }

}  // namespace views::dialogs
