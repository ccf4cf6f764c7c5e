#pragma once
// The factory configuration of the T3HS and T9HS models.
#include "text_table.h"
#include "tseries_image.h"
#include "tseries_model.h"

namespace t3hs {

void InitDefault(tseries::Image& image, const tseries::Model& model, const cfg::TextTable& texts);

}  // namespace t3hs
