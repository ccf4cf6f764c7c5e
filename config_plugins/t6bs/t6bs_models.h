#pragma once
// The five T6BS models: descriptor tables over the T-series family, and the
// page kinds only the family has (defined with the pages' widgets).
#include "page_kinds.h"
#include "tseries_model.h"

namespace t6bs {

extern const tseries::Model kT6BS776, kT6BS770, kT6BS778, kT6BS772, kT6BS779;

tseries::PageKinds PageKinds();

}  // namespace t6bs
