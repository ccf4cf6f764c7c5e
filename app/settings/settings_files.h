#pragma once
// Where the settings files lie: beside the program.
#include <string>

namespace app_settings {

std::string ConfigFilePath();    // Config.ini
std::string LanguageFilePath();  // Language.ini
std::string ViewDefFilePath();   // XViewDef.ini

}  // namespace app_settings
