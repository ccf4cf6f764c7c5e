#pragma once
// The numeric edits of the T-series pages: the family's key filter (no '+'
// unless the model's variant takes it after an exponent, a single '.', '-'
// only first or after an exponent), its value display and
// entry (moved the model's bias away from zero, then printed with or
// truncated to the field's decimals), with the range message of the build's
// language.
#include "numedit/num_edit_form.h"
#include "plugin_language.h"

namespace tseries {

constexpr numedit::NumEditForm PageForm(cfg::PluginLanguage language, double bias, bool plusAfterExponent = false) {
    numedit::NumEditForm form = numedit::kSinglePointForm;
    form.displayBias = bias;
    form.plusAfterExponent = plusAfterExponent;
    form.rangeMessage =
        language == cfg::PluginLanguage::kEnglish ? numedit::kRangeMessageEnglish : numedit::kRangeMessageChinese;
    return form;
}

}  // namespace tseries
