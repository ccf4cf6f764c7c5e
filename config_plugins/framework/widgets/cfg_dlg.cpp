/*
 * Supplies the default behaviour of pages and the by-name calls a host uses on them. The free
 * functions check the widget's class name and invoke the method through Qt's meta-object; the
 * method then relies on what the page overrides, CommitEditor or Logic.
 */
#include "cfg_dlg.h"

#include <QApplication>
#include <QKeyEvent>

#include "page_view.h"

CCfgDlg::CCfgDlg(QWidget* parent) : QWidget(parent) { setVisible(false); }

CCfgDlg::~CCfgDlg() = default;

bool CCfgDlg::CommitFocusedEditor() {
    QWidget* editor = QApplication::focusWidget();
    // No focused editor inside the page, or a disabled one, means nothing to take, which counts as
    // success.
    if (editor == nullptr || !isAncestorOf(editor) || !editor->isEnabled()) return true;
    return CommitEditor(editor);
}

QStringList CCfgDlg::OutOfRangeFields(int most) {
    QStringList fields;
    // The test for most > 0 also keeps a negative count from becoming a huge size_t.
    if (cfg::IPageLogic* logic = Logic(); logic != nullptr && most > 0)
        for (const std::string& field : logic->OutOfRangeFields(static_cast<std::size_t>(most)))
            fields.push_back(QString::fromStdString(field));
    return fields;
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
    // Stays true for a null widget or one that is no page.
    bool accepted = true;
    if (page != nullptr && page->inherits("CCfgDlg"))
        QMetaObject::invokeMethod(page, "CommitFocusedEditor", Qt::DirectConnection, Q_RETURN_ARG(bool, accepted));
    return accepted;
}

QStringList OutOfRangeFields(QWidget* page, int most) {
    QStringList fields;
    if (page != nullptr && page->inherits("CCfgDlg"))
        QMetaObject::invokeMethod(page, "OutOfRangeFields", Qt::DirectConnection, Q_RETURN_ARG(QStringList, fields),
                                  Q_ARG(int, most));
    return fields;
}

}  // namespace cfg
