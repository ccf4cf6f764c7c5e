#pragma once
// The T3HS and T9HS plug-ins' text tables, one per language build.
#include "text_table.h"

namespace t3hs {

const cfg::TextTable& EnglishTexts();
const cfg::TextTable& ChineseTexts();

}  // namespace t3hs
