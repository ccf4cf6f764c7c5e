#include "cfg_dlg.h"

#include <QKeyEvent>

CCfgDlg::CCfgDlg(QWidget* parent) : QWidget(parent) { setVisible(false); }

CCfgDlg::~CCfgDlg() = default;

void CCfgDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: event->accept(); return;
        default: QWidget::keyPressEvent(event);
    }
}
