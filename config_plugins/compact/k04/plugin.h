#pragma once
// A K04 model's plug-in from its tables: the device manager the factory hands
// out (input, math and record pages over the family's device logic), and the
// description of its pages for the table check.
#include <memory>

#include "dev_manager_interface.h"
#include "model.h"
#include "table_check.h"
#include "text_table.h"

namespace k04 {

std::shared_ptr<IDevManager> CreateManager(const Model& model, const cfg::TextTable& texts);

cfg::PluginTables Describe(const Model& model);

}  // namespace k04
