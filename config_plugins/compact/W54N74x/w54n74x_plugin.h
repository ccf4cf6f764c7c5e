#pragma once
// The W54N74x plug-in from its parts: the manager its factory hands out, its
// texts and the description of its page for the table check.
#include <memory>

#include "dev_manager_interface.h"
#include "table_check.h"
#include "text_table.h"

namespace w54n74x {

std::shared_ptr<IDevManager> CreateManager(const cfg::TextTable& texts);
const cfg::TextTable& EnglishTexts();
const cfg::TextTable& ChineseTexts();
cfg::PluginTables Tables();

}  // namespace w54n74x
