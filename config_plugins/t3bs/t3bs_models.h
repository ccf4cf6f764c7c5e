#pragma once
// The T3BS models: descriptors over the T-series family, and the page kinds
// only the family has (defined with the pages' widgets).
#include "page_kinds.h"
#include "pages.h"
#include "tseries_model.h"

namespace t3bs {

// The new generation (T3BS556 is T3BS844 in its Chinese build).
extern const tseries::Model kT3BS556, kT3BS844, kT3BS550, kT3BS559, kT3BS553;
// The old generation; T3BS575 and T3BS578 take short write frames.
extern const tseries::Model kT3BS557, kT3BS554, kT3BS558, kT3BS555, kT3BS552, kT3BS575, kT3BS578;

tseries::PageKinds PageKinds();

}  // namespace t3bs
