#pragma once
// The flow page and its device dialogs as the table check over every plug-in
// sees them: a T3HS or T9HS model's tables append these to its pages'.
#include <vector>

#include "page_layout.h"
#include "table_check.h"

namespace t3hs {

std::vector<cfg::PageTables> FlowTables(const tseries::PageLayout& layout);

}  // namespace t3hs
