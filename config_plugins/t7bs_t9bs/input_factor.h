#pragma once
// The frequency or pulse factor of the 56-byte T7BS input records: the rows
// the input page adds for it (none for the other records).
#include <vector>

#include "shared_pages.h"

namespace t7bs_t9bs {

std::vector<tseries::InputPage::Row> FactorRows(const tseries::PageLayout& layout);

}  // namespace t7bs_t9bs
