#pragma once
// The factory configuration of a T6BS instrument with six input cards of eight.
#include "tseries_model.h"

namespace t6bs {

void InitDefault(tseries::Image& image, const tseries::Model& model, const cfg::TextTable& texts);

}  // namespace t6bs
