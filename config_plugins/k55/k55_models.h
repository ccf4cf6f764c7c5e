#pragma once
// The K55 models: descriptors over the T-series engine with the K55 frames,
// block checksums and commit register. K55T754 and K55T774 are K55T757 under
// their own codes, K55T742 (Chinese build only) is K55T748.
#include "page_kinds.h"
#include "shared_pages.h"
#include "tseries_model.h"

namespace k55 {

// The virtual channels' page: only K55B544 has it, beside the shared pages.
inline constexpr int kVirtualPage = tseries::kFamilyPage;

extern const tseries::Model kK55B544, kK55T544, kK55T757, kK55T754, kK55T774, kK55T748, kK55T742;

// The K55 pages of every kind (defined with their widgets).
tseries::PageKinds PageKinds();

}  // namespace k55
