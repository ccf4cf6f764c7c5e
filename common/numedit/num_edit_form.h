#pragma once
// The forms of the numeric edit control. The main program and the configuration
// plug-ins use one control; a plug-in family may use a form that differs in a
// few rules or texts, and those differences are all that a form holds.

namespace numedit {

struct NumEditForm {
    // "+" is accepted right after an "e" or "E"; without this rule every "+" is
    // swallowed.
    bool plusAfterExponent;
    // "." is refused when the text holds any "." at all or an "e"/"E" is right
    // before the caret. Otherwise the "." of a "1.0E" text's prefix does not
    // count for one typed into its exponent, so an exponent may get a "." of
    // its own; any other "." already there refuses another.
    bool singlePoint;
    // How far a value is moved away from zero before it is shown.
    double displayBias;
    // CheckRange's message, a printf format. When rangeMessageTakesDecimals it is
    // formatted first with the decimals twice and the result then with the
    // minimum and the maximum; otherwise with the minimum and maximum directly.
    const char* rangeMessage;
    bool rangeMessageTakesDecimals;
    // CheckExponentRange's message, formatted like a rangeMessage that takes the
    // decimals; nullptr in forms that have no exponent range check.
    const char* exponentRangeMessage;
};

// String 2362.
inline constexpr const char kRangeMessageChinese[] = "数据超范围，请在%%.%dlf - %%.%dlf范围内设置数据！";
inline constexpr const char kRangeMessageEnglish[] = "Data over range, plsease set in %%.%dlf - %%.%dlf!";
inline constexpr const char kExponentRangeMessageChinese[] =
    "数据超范围，请在1.0E%%.%dlf - 1.0E%%.%dlf范围内设置数据！";
inline constexpr const char kExponentRangeMessageEnglish[] =
    "Data over range, plsease set in 1.0E%%.%dlf - 1.0E%%.%dlf!";
inline constexpr const char kFixedRangeMessage[] = "Data over range, plsease set in %.3lf - %.3lf !";

// The main program's form.
inline constexpr NumEditForm kDefaultForm{
    .plusAfterExponent = true,
    .singlePoint = false,
    .displayBias = 0.00001,
    .rangeMessage = kRangeMessageChinese,
    .rangeMessageTakesDecimals = true,
    .exponentRangeMessage = nullptr,
};

// Plug-ins with logarithmic values: adds the exponent range check; the texts
// follow the plug-in's language build.
enum class MessageLanguage { English, Chinese };
constexpr NumEditForm ExponentForm(MessageLanguage language) {
    const bool english = language == MessageLanguage::English;
    NumEditForm form = kDefaultForm;
    form.rangeMessage = english ? kRangeMessageEnglish : kRangeMessageChinese;
    form.exponentRangeMessage = english ? kExponentRangeMessageEnglish : kExponentRangeMessageChinese;
    return form;
}

// One plug-in family: no "+", a single ".", and a finer display bias.
inline constexpr NumEditForm kSinglePointForm{
    .plusAfterExponent = false,
    .singlePoint = true,
    .displayBias = 0.00000001,
    .rangeMessage = kRangeMessageChinese,
    .rangeMessageTakesDecimals = true,
    .exponentRangeMessage = nullptr,
};

// Another family: the single-point form's "+" and "." rules and a message with
// the limits always at 3 decimals.
inline constexpr NumEditForm kFixedMessageForm{
    .plusAfterExponent = false,
    .singlePoint = true,
    .displayBias = 0.00001,
    .rangeMessage = kFixedRangeMessage,
    .rangeMessageTakesDecimals = false,
    .exponentRangeMessage = nullptr,
};

}  // namespace numedit
