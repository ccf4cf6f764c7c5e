/*
 * Turns user edits made without focus into a deferred call, posted to the event queue of the
 * context object.
 */
#include "numedit/unfocused_change.h"

#include <QLineEdit>
#include <QPointer>

namespace numedit {

void OnChangeWithoutFocus(QLineEdit* edit, QObject* context, std::function<void()> finish) {
    QObject::connect(edit, &QLineEdit::textEdited, context, [edit, context, finish = std::move(finish)] {
        if (edit->hasFocus()) return;
        QMetaObject::invokeMethod(
            context,
            [target = QPointer<QLineEdit>(edit), finish] {
                // The edit may be deleted while the call waits in the queue; the QPointer is then
                // null.
                if (target != nullptr) finish();
            },
            Qt::QueuedConnection);
    });
}

void FinishEditingOnChangeWithoutFocus(QLineEdit* edit) {
    OnChangeWithoutFocus(edit, edit, [edit] { emit edit->editingFinished(); });
}

}  // namespace numedit
