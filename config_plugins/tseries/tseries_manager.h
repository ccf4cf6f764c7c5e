#pragma once
// A T-series or K55 model's device manager: the plug-in skeleton over the
// T-series device logic, with the pages its model lists, each through its
// registered row.
#include <memory>

#include "dev_manager_interface.h"
#include "page_kinds.h"
#include "text_table.h"
#include "tseries_model.h"

namespace tseries {

std::shared_ptr<IDevManager> CreateManager(const Model& model, PageKinds family, const cfg::TextTable& texts);

}  // namespace tseries
