#pragma once
// The factory configuration of a T7BS instrument (one card of four inputs)
// and of a T9BS one (two cards of eight).
#include "text_table.h"
#include "tseries_model.h"

namespace t7bs_t9bs {

void InitT7BSDefault(tseries::Image& image, const tseries::Model& model, const cfg::TextTable& texts);
void InitT9BSDefault(tseries::Image& image, const tseries::Model& model, const cfg::TextTable& texts);

}  // namespace t7bs_t9bs
