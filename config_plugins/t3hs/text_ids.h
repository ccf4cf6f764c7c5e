#pragma once
// Text ids of the T3HS and T9HS plug-ins' own texts (the rest are the
// T-series table's, tseries_text_ids.h).
#include "pages.h"
#include "tseries_text_ids.h"

namespace t3hs::text {

using tseries::text::LabelId;
using tseries::text::ListId;

// The system page's compensation: its label, its modes and the prefix of the
// channels it can be measured by ("Chnl").
inline constexpr int kCompensationLabel = LabelId(tseries::kSystemPage, 5094) + 1000;
inline constexpr int kCompensationModes = ListId(tseries::kSystemPage, 5094) + 1000;
inline constexpr int kCompensationChannel = LabelId(tseries::kSystemPage, 5095);

}  // namespace t3hs::text
