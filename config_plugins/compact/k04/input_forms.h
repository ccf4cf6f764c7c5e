#pragma once
// The numeric edit forms of the K04 input pages, by language build: the shared
// key filter with the range check of the scale's exponent (the models with
// vacuum computation), and the two forms of the models without it, which
// accept a single '.' and state their limits with the edit's decimals or
// always with three.
#include "numedit/num_edit_form.h"
#include "plugin_language.h"

namespace k04 {

numedit::NumEditForm ExponentInputForm(cfg::PluginLanguage language);
numedit::NumEditForm SinglePointInputForm(cfg::PluginLanguage language);
numedit::NumEditForm ThreeDecimalsInputForm(cfg::PluginLanguage language);

}  // namespace k04
