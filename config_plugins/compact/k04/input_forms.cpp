/*
 * Builds each edit form from a shared preset and picks its message by language, where every
 * language but English gets the Chinese text.
 */
#include "input_forms.h"

namespace k04 {
namespace {

constexpr char kThreeDecimalsMessageChinese[] = "数据超范围，请在%.3lf - %.3lf范围内设置数据！";

bool English(cfg::PluginLanguage language) { return language == cfg::PluginLanguage::kEnglish; }

}  // namespace

numedit::NumEditForm ExponentInputForm(cfg::PluginLanguage language) {
    return numedit::ExponentForm(English(language) ? numedit::MessageLanguage::English
                                                   : numedit::MessageLanguage::Chinese);
}

numedit::NumEditForm SinglePointInputForm(cfg::PluginLanguage language) {
    numedit::NumEditForm form = numedit::kDefaultForm;
    form.singlePoint = true;
    form.rangeMessage = English(language) ? numedit::kRangeMessageEnglish : numedit::kRangeMessageChinese;
    return form;
}

numedit::NumEditForm ThreeDecimalsInputForm(cfg::PluginLanguage language) {
    numedit::NumEditForm form = SinglePointInputForm(language);
    form.rangeMessage = English(language) ? numedit::kFixedRangeMessage : kThreeDecimalsMessageChinese;
    // The Chinese text writes its three decimals into the %.3lf conversions and takes two numbers,
    // so a decimals argument passed along with them would not match.
    form.rangeMessageTakesDecimals = false;
    return form;
}

}  // namespace k04
