#pragma once
// A K55 model's device manager: its pages over the family's device logic.
#include <memory>

#include "dev_manager_interface.h"
#include "text_table.h"
#include "tseries_model.h"

namespace k55 {

std::shared_ptr<IDevManager> CreateManager(const tseries::Model& model, const cfg::TextTable& texts);

}  // namespace k55
