#pragma once
// The T3HS models: descriptors over the T-series family, each on one of five
// register layouts. The T9HS models are built on them.
#include "layout.h"
#include "page_kinds.h"
#include "pages.h"
#include "tseries_model.h"

namespace t3hs {

// T3HS779 is built in Chinese only, T3HS844 in English only.
extern const tseries::Model kT3HS779, kT3HS844, kT3HS778, kT3HS774, kT3HS777, kT3HS775, kT3HS772, kT3HS749, kT3HS742,
    kT3HS748;

// The T3HS and T9HS page kinds beside the engine's (defined with the pages'
// widgets).
tseries::PageKinds PageKinds();

}  // namespace t3hs
