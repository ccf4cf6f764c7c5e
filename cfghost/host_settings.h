#pragma once
// What cfghost remembers between runs: the link, per model the firmware
// version, and the folder of the last configuration file chosen, in
// cfghost.ini of the product folder in the user's data folder.
#include <string>

#include "host_options.h"

namespace cfghost {

// <data folder>/QVX/cfghost.ini; empty when there is no data folder.
std::string HostSettingsFile();

// The saved link defaults (Config.ini) with what cfghost remembered over them.
LinkChoice RememberedLink();
// The firmware version last used with the model; empty when none.
std::string RememberedVersion(const std::string& model);

// Where the file dialogs start, as the main program's do: the folder of the
// last file chosen in them while it exists, else the user's data folder (the
// product's Data folder, created then; empty when there is no data folder).
std::string FileDialogFolder();

// False when the settings file cannot be written.
bool RememberLink(const LinkChoice& link);
bool RememberVersion(const std::string& model, const std::string& version);
// Remembers the folder of `file`, chosen in a file dialog.
bool RememberFileDialogChoice(const std::string& file);

}  // namespace cfghost
