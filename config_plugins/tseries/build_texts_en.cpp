// The English build of a T-series plug-in whose family has no texts yet.
#include "tseries_texts.h"

const cfg::TextTable& cfg::BuildTexts() { return tseries::kEnglishTexts; }
