#pragma once
// The T7BS and T9BS plug-ins' text tables, one per family and language build:
// the T7BS table names what its models word differently and chains to the
// T9BS one, which chains to the T-series table.
#include "text_table.h"

namespace t7bs_t9bs {

const cfg::TextTable& T9BSEnglishTexts();
const cfg::TextTable& T9BSChineseTexts();
const cfg::TextTable& T7BSEnglishTexts();
const cfg::TextTable& T7BSChineseTexts();

}  // namespace t7bs_t9bs
