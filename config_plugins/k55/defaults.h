#pragma once
// The factory configuration of the K55 models: what a new configuration
// holds without an instrument.
#include "text_table.h"
#include "tseries_model.h"

namespace k55 {

void InitDefault(tseries::Image& image, const tseries::Model& model, const cfg::TextTable& texts);

}  // namespace k55
