/*
 * Builds the full paths of the three settings files from the program folder, anew on each call and
 * without checking that they exist.
 */
#include "settings/settings_files.h"

#include "platform/folders.h"

namespace app_settings {

std::string ConfigFilePath() { return platform::JoinPath(platform::ProgramFolder(), "Config.ini"); }

std::string LanguageFilePath() { return platform::JoinPath(platform::ProgramFolder(), "Language.ini"); }

std::string ViewDefFilePath() { return platform::JoinPath(platform::ProgramFolder(), "XViewDef.ini"); }

}  // namespace app_settings
