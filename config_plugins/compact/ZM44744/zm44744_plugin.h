#pragma once
// The ZM44744 plug-in from its parts: the manager its factory hands out, the
// texts of its two builds and the description of its page for the table check.
#include <memory>

#include "dev_manager_interface.h"
#include "table_check.h"
#include "text_table.h"

namespace zm44744 {

std::shared_ptr<IDevManager> CreateManager(const cfg::TextTable& texts);
const cfg::TextTable& EnglishTexts();
const cfg::TextTable& ChineseTexts();
cfg::PluginTables Tables();

}  // namespace zm44744
