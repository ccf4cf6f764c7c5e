#pragma once
// A change the user makes to an edit's text while the edit has no focus (text
// dropped on it from another field or another window) is no typing that
// leaving the edit will end: it never leaves, so whatever takes a value when
// the edit is left would never take this one. Such a change ends the edit at
// once instead, taken or refused as leaving the edit would take or refuse it.
#include <QObject>
#include <functional>

class QLineEdit;

namespace numedit {

// Calls `finish` after each change of `edit`'s text that the user made while
// the edit had no focus, once the event that made it is done (a message box
// must not open inside a drop). Nothing is called once `context` is gone.
void OnChangeWithoutFocus(QLineEdit* edit, QObject* context, std::function<void()> finish);

// The same for owners that take an edit's value when it emits
// editingFinished: such a change emits it.
void FinishEditingOnChangeWithoutFocus(QLineEdit* edit);

}  // namespace numedit
