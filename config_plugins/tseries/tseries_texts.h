#pragma once
// The T-series text table of each language: the texts of the shared pages,
// the calibration dialog and the device logic. A family's table chains to the
// one of its language and names only the texts its own pages add or word
// differently.
#include "text_table.h"

namespace tseries {

extern const cfg::TextTable kEnglishTexts;
extern const cfg::TextTable kChineseTexts;
// The same, for the build of a family that has no texts of its own yet.
const cfg::TextTable& EnglishTexts();
const cfg::TextTable& ChineseTexts();

}  // namespace tseries
