#pragma once
// The two language builds' text tables. Each build links one of them.
#include "text_table.h"

namespace k04t77x {

const cfg::TextTable& EnglishTexts();
const cfg::TextTable& ChineseTexts();

// The table of the language build being linked (each plug-in build defines it).
const cfg::TextTable& BuildTexts();

}  // namespace k04t77x
