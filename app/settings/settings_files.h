#pragma once
// Where the settings files and the data folder lie: beside the program.
#include <string>

namespace app_settings {

std::string ConfigFilePath();    // Config.ini
std::string LanguageFilePath();  // Language.ini
std::string ViewDefFilePath();   // XViewDef.ini

// The data folder (program folder + "Data"), without a trailing '/'; not created.
std::string DataFolderPath();

// DataFolderPath(), created when it is missing.
std::string EnsureDataFolder();

}  // namespace app_settings
