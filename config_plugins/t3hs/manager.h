#pragma once
// A T3HS or T9HS model's device manager: the pages over the family's device
// logic, in the order of the instrument's page table.
#include <memory>

#include "dev_manager_interface.h"
#include "text_table.h"
#include "tseries_model.h"

namespace t3hs {

std::shared_ptr<IDevManager> CreateManager(const tseries::Model& model, const cfg::TextTable& texts);

}  // namespace t3hs
