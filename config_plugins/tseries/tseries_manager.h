#pragma once
// The device manager of a model whose family has no pages yet: the plug-in
// skeleton over the T-series device logic, with its transfers and files.
#include <memory>

#include "dev_manager_interface.h"
#include "text_table.h"
#include "tseries_model.h"

namespace tseries {

std::shared_ptr<IDevManager> CreateManager(const Model& model, const cfg::TextTable& texts);

}  // namespace tseries
