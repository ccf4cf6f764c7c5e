#pragma once
// The K55 plug-ins' text tables, one per language build, and each model's
// pages for the table check over every plug-in.
#include "table_check.h"
#include "text_table.h"

namespace k55 {

const cfg::TextTable& EnglishTexts();
const cfg::TextTable& ChineseTexts();

cfg::PluginTables TablesK55B544();
cfg::PluginTables TablesK55T544();
cfg::PluginTables TablesK55T757();
cfg::PluginTables TablesK55T754();
cfg::PluginTables TablesK55T774();
cfg::PluginTables TablesK55T748();
cfg::PluginTables TablesK55T742();

}  // namespace k55
