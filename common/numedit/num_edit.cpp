#include "numedit/num_edit.h"

#include <QKeyEvent>

#include "numedit/key_filter.h"
#include "numedit/num_text.h"
#include "numedit/range_check.h"

namespace {

// A character typed as such, as opposed to an editing key or a shortcut.
bool IsTypedCharacter(const QKeyEvent* event) {
    const QString typed = event->text();
    return !typed.isEmpty() && typed.front().isPrint() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

}  // namespace

CNumEdit::CNumEdit(QWidget* parent, const numedit::NumEditForm& form) : QLineEdit(parent), form_(form) {
    // An input method would commit its text past the keystroke filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

std::string CNumEdit::Text() const { return text().toStdString(); }

void CNumEdit::SetValue(double value, int n) {
    decimals = n;
    setText(QString::fromStdString(numedit::ValueText(value, n, form_)));
}

double CNumEdit::GetValue() const { return numedit::GetValue(Text()); }

int CNumEdit::GetDecimals() const { return numedit::GetDecimals(Text()); }

bool CNumEdit::CheckRange(std::string& message) const {
    return numedit::CheckRange(form_, Text(), {rangeCheck != 0, minimum, maximum, decimals}, message);
}

void CNumEdit::SetExponent(double x, int n) {
    decimals = n;
    setText(QString::fromStdString(numedit::ExponentText(x, n)));
}

double CNumEdit::GetExponent() const { return numedit::GetExponent(Text()); }

int CNumEdit::GetExponentDecimals() const { return numedit::GetExponentDecimals(Text()); }

bool CNumEdit::CheckExponentRange(std::string& message) const {
    return numedit::CheckExponentRange(form_, Text(), {rangeCheck != 0, minimum, maximum, decimals}, message);
}

bool CNumEdit::IsExponentText() const { return numedit::IsExponentText(Text()); }

void CNumEdit::keyPressEvent(QKeyEvent* event) {
    // Pasting by key would put in text the filter never saw. (Pasting through
    // the context menu is left alone.)
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    if (IsTypedCharacter(event)) {
        const std::u32string typed = event->text().toStdU32String();
        const qsizetype caret = text().left(cursorPosition()).toUtf8().size();
        if (typed.size() != 1 || !numedit::AcceptsChar(form_, Text(), static_cast<std::size_t>(caret), typed.front())) {
            event->accept();
            return;
        }
        if (const char32_t meant = numedit::TypedAs(typed.front()); meant != typed.front()) {
            // The text only ever holds the character meant, so every reader of
            // it sees the number the user typed.
            QKeyEvent key(event->type(), Qt::Key_Period, event->modifiers(), QString(QChar(meant)),
                          event->isAutoRepeat(), static_cast<quint16>(event->count()));
            QLineEdit::keyPressEvent(&key);
            event->accept();
            return;
        }
    }
    // Backspace, accepted characters, and editing keys and shortcuts.
    QLineEdit::keyPressEvent(event);
}
