#include "settings/settings_files.h"

#include <filesystem>
#include <system_error>

#include "platform/folders.h"

namespace app_settings {

std::string ConfigFilePath() { return platform::JoinPath(platform::ProgramFolder(), "Config.ini"); }

std::string LanguageFilePath() { return platform::JoinPath(platform::ProgramFolder(), "Language.ini"); }

std::string ViewDefFilePath() { return platform::JoinPath(platform::ProgramFolder(), "XViewDef.ini"); }

std::string DataFolderPath() { return platform::JoinPath(platform::ProgramFolder(), "Data"); }

std::string EnsureDataFolder() {
    const std::string folder = DataFolderPath();
    std::error_code ignored;  // an uncreatable folder shows up when a file is opened there
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace app_settings
