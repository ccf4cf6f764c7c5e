#include "numedit/num_edit.h"

#include <QKeyEvent>
#include <QValidator>

#include "numedit/key_filter.h"
#include "numedit/num_text.h"
#include "numedit/range_check.h"
#include "numedit/unfocused_change.h"

namespace {

// A character typed as such, as opposed to an editing key or a shortcut.
bool IsTypedCharacter(const QKeyEvent* event) {
    const QString typed = event->text();
    return !typed.isEmpty() && typed.front().isPrint() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

std::size_t Utf8Size(const QString& text) { return static_cast<std::size_t>(text.toUtf8().size()); }

// A place in characters of the text as an insertion in its UTF-8 bytes.
numedit::Insertion InBytes(const QString& text, int start, int length) {
    return {Utf8Size(text.left(start)), Utf8Size(text.mid(start, length))};
}

}  // namespace

// Every change of the text passes a line edit's validator, whichever way it
// came (the context menu's paste, a middle-click, a drop): the one place where
// pasted text can be taken as typed.
class CNumEdit::TypingValidator final : public QValidator {
public:
    explicit TypingValidator(CNumEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& text, int& caret) const override {
        edit_->TakeAsTyped(text, caret);
        return Acceptable;
    }

private:
    CNumEdit* edit_;
};

CNumEdit::CNumEdit(QWidget* parent, const numedit::NumEditForm& form) : QLineEdit(parent), form_(form) {
    // An input method would commit its text past the keystroke filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setValidator(new TypingValidator(this));
    connect(this, &QLineEdit::selectionChanged, this, &CNumEdit::RememberInsertion);
    connect(this, &QLineEdit::cursorPositionChanged, this, &CNumEdit::RememberInsertion);
    numedit::FinishEditingOnChangeWithoutFocus(this);
}

void CNumEdit::InsertionPlace(int& start, int& length) const {
    start = hasSelectedText() ? selectionStart() : cursorPosition();
    length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
}

void CNumEdit::RememberInsertion() {
    before_ = text();
    InsertionPlace(insertStart_, insertLength_);
}

void CNumEdit::TakeAsTyped(QString& text, int& caret) {
    if (text == before_) return;  // a look at the text as it stands
    const QString old = before_;
    const int start = insertStart_;
    const int length = insertLength_;
    // setText starts the undo history afresh; every change the user makes
    // adds to it.
    const bool userChange = isUndoAvailable();
    before_ = text;
    insertStart_ = caret;
    insertLength_ = 0;
    if (!userChange) return;
    // An insertion, at the place remembered, of what lies between the
    // untouched head and tail; deletions and other changes stand.
    const QString head = old.left(start);
    const QString tail = old.mid(start + length);
    if (text.size() <= head.size() + tail.size() || !text.startsWith(head) || !text.endsWith(tail) ||
        caret != text.size() - tail.size()) {
        return;
    }
    const QString inserted = text.mid(head.size(), text.size() - head.size() - tail.size());
    const auto edited =
        numedit::InsertAsTyped(form_, old.toStdString(), InBytes(old, start, length), inserted.toStdU32String());
    if (edited) {
        text = QString::fromStdString(edited->text);
        caret = static_cast<int>(QString::fromUtf8(edited->text.data(), static_cast<qsizetype>(edited->caret)).size());
    } else {
        text = old;
        caret = start + length;
    }
    before_ = text;
    insertStart_ = caret;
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
    // A paste key does nothing, as the filter swallows its control
    // character; the context menu's paste is taken as typed.
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    if (IsTypedCharacter(event)) {
        const std::u32string typed = event->text().toStdU32String();
        // A typed character replaces the selection, wherever the caret is in it.
        int start = 0, length = 0;
        InsertionPlace(start, length);
        if (typed.size() != 1 || !numedit::AcceptsChar(form_, Text(), InBytes(text(), start, length), typed.front())) {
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
