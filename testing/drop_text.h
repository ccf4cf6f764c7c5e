#pragma once
// Text dragged from another window and dropped on an edit, as the window
// system delivers it: the drag enters the edit, then drops at its start or
// its end. The edit need not have the focus, nor get it.
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

namespace testing_support {

inline void DropText(QLineEdit* edit, const char* text, bool atEnd) {
    QMimeData data;
    data.setText(text);
    const QPoint at(atEnd ? edit->width() - 2 : 1, edit->height() / 2);
    // A drop reaches only a widget that took the drag when it entered.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
}

}  // namespace testing_support
