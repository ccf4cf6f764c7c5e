#pragma once
// Hantlang's resource texts: every text of the main program's Simplified
// tables in Traditional Chinese, under the same kind, dialog and id. The table
// is generated at build time from the program's tables by OpenCC's phrase
// conversion (tools/texts_gen.cpp), so it holds every text the program holds.
#include <span>

#include "language_exports.h"

namespace hantlang {

std::span<const TavericResourceEntry> TraditionalTexts();

}  // namespace hantlang
