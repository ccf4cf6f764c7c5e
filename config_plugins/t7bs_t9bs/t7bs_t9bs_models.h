#pragma once
// The T7BS models (one card slot, up to 4 inputs) and the T9BS models (two
// card slots, up to 16): descriptors over the T-series family. T9BS follows
// the T7BS design with nine of its ten pages and the T7BS commit word.
#include "page_kinds.h"
#include "shared_pages.h"
#include "tseries_model.h"

namespace t7bs {

// The page only the T7BS models have, beside the shared ones; the T9BS
// models have the shared ones only.
inline constexpr int kAboutPage = tseries::kFamilyPage;  // t7bs_t9bs::AboutPage

extern const tseries::Model kT7BS740, kT7BS743, kT7BS749, kT7BS742, kT7BS745;

}  // namespace t7bs

namespace t9bs {

// T9BS542 and T9BS548 take short write frames.
extern const tseries::Model kT9BS548, kT9BS542, kT9BS574, kT9BS577, kT9BS575, kT9BS578, kT9BS572, kT9BS573, kT9BS579,
    kT9BS570;

}  // namespace t9bs

namespace t7bs_t9bs {

// The page kinds of both families beside the engine's (defined with the
// pages' widgets).
tseries::PageKinds PageKinds();
// The about page's rows for the table check (its row in PageKinds names them).
std::vector<cfg::PageTables> AboutTables(const tseries::Model& model);

}  // namespace t7bs_t9bs
