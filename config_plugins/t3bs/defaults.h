#pragma once
// The factory configuration of a T3BS instrument with two input cards of eight.
#include "tseries_model.h"

namespace t3bs {

void InitDefault(tseries::Image& image, const tseries::Model& model, const cfg::TextTable& texts);

}  // namespace t3bs
