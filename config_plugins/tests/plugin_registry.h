#pragma once
// The plug-ins of the build, as taveric_config_plugin registered them.
#include <span>

#include "table_check.h"
#include "text_table.h"

struct RegisteredPlugin {
    const char* model;
    cfg::PluginTables (*tables)();  // nullptr: the model has no pages yet
    const cfg::TextTable& (*english)();
    const cfg::TextTable& (*chinese)();
    bool englishBuild;  // the builds the deliverable has
    bool chineseBuild;
};

std::span<const RegisteredPlugin> RegisteredPlugins();
