#pragma once
// The validator of the plain decimal edits of the main program's dialogs: C
// notation whatever the user's locale, with a typed or pasted "," taken as the
// decimal mark it stands for, as the numeric edit control takes it.
#include <QDoubleValidator>

namespace numedit {

class DecimalValidator : public QDoubleValidator {
    Q_OBJECT

public:
    explicit DecimalValidator(QObject* parent);

    State validate(QString& input, int& pos) const override;
};

}  // namespace numedit
