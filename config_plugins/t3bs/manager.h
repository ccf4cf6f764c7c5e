#pragma once
// A T3BS model's device manager: the ten pages over the family's device logic.
#include <memory>

#include "dev_manager_interface.h"
#include "text_table.h"
#include "tseries_model.h"

namespace t3bs {

std::shared_ptr<IDevManager> CreateManager(const tseries::Model& model, const cfg::TextTable& texts);

}  // namespace t3bs
