#pragma once
// The texts of the device logic (why a download was refused), one table per
// language: the build table of a family whose plug-ins have no pages yet.
#include "text_table.h"

namespace tseries {

const cfg::TextTable& TransferEnglishTexts();
const cfg::TextTable& TransferChineseTexts();

}  // namespace tseries
