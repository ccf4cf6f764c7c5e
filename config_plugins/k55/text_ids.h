#pragma once
// Text ids of the K55 plug-ins' own texts beside the T-series table's
// (tseries_text_ids.h): the pages' labels and lists by page kind and control.
#include "tseries_text_ids.h"

namespace k55::text {

using namespace tseries::text;
inline constexpr int kHours = 9100;  // the print intervals' "Hour"

}  // namespace k55::text
