#include "cfg_dlg.h"

#include <QApplication>
#include <QKeyEvent>

CCfgDlg::CCfgDlg(QWidget* parent) : QWidget(parent) { setVisible(false); }

CCfgDlg::~CCfgDlg() = default;

bool CCfgDlg::CommitFocusedEditor() {
    QWidget* editor = QApplication::focusWidget();
    if (editor == nullptr || !isAncestorOf(editor) || !editor->isEnabled()) return true;
    return CommitEditor(editor);
}

bool CCfgDlg::CommitEditor(QWidget* editor) {
    (void)editor;
    return true;
}

void CCfgDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: event->accept(); return;
        default: QWidget::keyPressEvent(event);
    }
}

namespace cfg {

bool CommitFocusedEditor(QWidget* page) {
    bool accepted = true;
    if (page != nullptr && page->inherits("CCfgDlg"))
        QMetaObject::invokeMethod(page, "CommitFocusedEditor", Qt::DirectConnection, Q_RETURN_ARG(bool, accepted));
    return accepted;
}

bool HoldsOutOfRange(QWidget* page) {
    bool holds = false;
    if (page != nullptr && page->inherits("CCfgDlg"))
        QMetaObject::invokeMethod(page, "HoldsOutOfRange", Qt::DirectConnection, Q_RETURN_ARG(bool, holds));
    return holds;
}

}  // namespace cfg
