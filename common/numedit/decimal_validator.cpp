/*
 * Rewrites the input in place, one character for one so that pos still fits, before the base class
 * judges it in C notation.
 */
#include "numedit/decimal_validator.h"

#include "numedit/key_filter.h"

namespace numedit {

DecimalValidator::DecimalValidator(QObject* parent) : QDoubleValidator(parent) { setLocale(QLocale::c()); }

QValidator::State DecimalValidator::validate(QString& input, int& pos) const {
    for (QChar& c : input) c = QChar(TypedAs(c.unicode()));
    return QDoubleValidator::validate(input, pos);
}

}  // namespace numedit
