#pragma once
// The K55 plug-ins' text tables, one per language build.
#include "text_table.h"

namespace k55 {

const cfg::TextTable& EnglishTexts();
const cfg::TextTable& ChineseTexts();

}  // namespace k55
