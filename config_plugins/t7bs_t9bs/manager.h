#pragma once
// A T7BS or T9BS model's device manager: its pages over the family's device
// logic (the T9BS models show no about page).
#include <memory>

#include "dev_manager_interface.h"
#include "text_table.h"
#include "tseries_model.h"

namespace t7bs_t9bs {

std::shared_ptr<IDevManager> CreateManager(const tseries::Model& model, const cfg::TextTable& texts);

}  // namespace t7bs_t9bs
