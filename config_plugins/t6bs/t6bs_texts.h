#pragma once
// The T6BS plug-ins' text tables, one per language build.
#include "text_table.h"

namespace t6bs {

const cfg::TextTable& EnglishTexts();
const cfg::TextTable& ChineseTexts();

}  // namespace t6bs
