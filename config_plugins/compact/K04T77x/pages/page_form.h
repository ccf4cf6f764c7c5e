#pragma once
// The numeric edit form of the K04T77x pages: the range and exponent-range
// messages of the build's language.
#include "numedit/num_edit_form.h"
#include "plugin_language.h"

namespace k04t77x {

constexpr numedit::NumEditForm PageForm(cfg::PluginLanguage language) {
    return numedit::ExponentForm(language == cfg::PluginLanguage::kEnglish ? numedit::MessageLanguage::English
                                                                           : numedit::MessageLanguage::Chinese);
}

}  // namespace k04t77x
