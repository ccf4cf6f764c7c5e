#pragma once
// CNumEdit: a single-line edit for signed decimal numbers and "1.0E" powers of
// ten. It filters what is typed (and takes pasted or dropped text as if typed),
// shows values with a fixed number of decimals and checks an optional range;
// the owning dialog sets the range members directly and shows the message a
// failed check produces. Text dropped on it while it has no focus ends the
// edit at once: it emits editingFinished, as leaving it would.
#include <QLineEdit>
#include <string>

#include "numedit/num_edit_form.h"

class CNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CNumEdit(QWidget* parent = nullptr, const numedit::NumEditForm& form = numedit::kDefaultForm);

    // Set by the owning dialog.
    int rangeCheck = 0;  // 0: no range check; otherwise CheckRange tests the limits
    double maximum = 0.0;
    double minimum = 0.0;
    int decimals = 0;  // those of the last value shown

    // Shows the value with n decimals (see numedit::ValueText); decimals := n.
    void SetValue(double value, int n);
    // The number typed (see numedit::GetValue).
    double GetValue() const;
    // The characters after the first ".", at most 3.
    int GetDecimals() const;
    // True when the check is off or the text is a number within the limits;
    // otherwise false and `message` holds the text the dialog shows.
    bool CheckRange(std::string& message) const;

    // Shows "1.0E" and the exponent with n decimals; decimals := n.
    void SetExponent(double x, int n);
    // The exponent of the "1.0E" text, limited to -20 .. 20.
    double GetExponent() const;
    int GetExponentDecimals() const;
    // CheckRange on the exponent of a "1.0E" text (exponent form only).
    bool CheckExponentRange(std::string& message) const;
    bool IsExponentText() const;

    const numedit::NumEditForm& form() const { return form_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class TypingValidator;

    std::string Text() const;
    // Where typed text goes now, in characters: the selection, or the caret.
    void InsertionPlace(int& start, int& length) const;
    void RememberInsertion();
    // A change the user made (a paste, a drop, a middle-click) that inserted
    // text is redone as if the text were typed; the program's own texts
    // (setText) stand as given.
    void TakeAsTyped(QString& text, int& caret);

    numedit::NumEditForm form_;
    // The text before the change being made, and where an insertion went.
    QString before_;
    int insertStart_ = 0;
    int insertLength_ = 0;
};
