#pragma once
// The K04 family's text tables, one per language build; the compact models
// carry the K04T77x builds' texts.
#include "text_table.h"

namespace k04 {

const cfg::TextTable& EnglishTexts();
const cfg::TextTable& ChineseTexts();

}  // namespace k04
