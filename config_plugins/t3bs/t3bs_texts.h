#pragma once
// The T3BS plug-ins' text tables, one per language build.
#include "text_table.h"

namespace t3bs {

const cfg::TextTable& EnglishTexts();
const cfg::TextTable& ChineseTexts();

}  // namespace t3bs
