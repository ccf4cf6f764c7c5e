#pragma once
// What cfghost remembers between runs: the link and, per model, the firmware
// version, in cfghost.ini of the product folder in the user's data folder.
#include <string>

#include "host_options.h"

namespace cfghost {

// <data folder>/QVX/cfghost.ini; empty when there is no data folder.
std::string HostSettingsFile();

// The saved link defaults (Config.ini) with what cfghost remembered over them.
LinkChoice RememberedLink();
// The firmware version last used with the model; empty when none.
std::string RememberedVersion(const std::string& model);

// False when the settings file cannot be written.
bool RememberLink(const LinkChoice& link);
bool RememberVersion(const std::string& model, const std::string& version);

}  // namespace cfghost
