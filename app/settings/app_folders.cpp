#include "settings/app_folders.h"

#include <filesystem>
#include <system_error>

#include "platform/folders.h"
#include "settings/program_facts.h"

std::string GetModuleFolder() { return platform::ProgramFolder(); }

std::string GetAppDataPath() { return platform::ApplicationDataFolder() + GetProductShortName(); }

std::string GetAppDataFolder() {
    const std::string path = GetAppDataPath();
    std::error_code ignored;  // an uncreatable folder shows up when a file is written there
    std::filesystem::create_directories(path, ignored);
    return path + "/";
}

std::string GetDeviceDatabasePath() { return GetAppDataFolder() + "EquipList.VLB"; }

std::string GetUserDataFolderPath() { return GetAppDataPath() + "/Data"; }

std::string EnsureUserDataFolder() {
    const std::string folder = GetUserDataFolderPath();
    std::error_code ignored;  // an uncreatable folder shows up when a file is opened there
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

bool IsUserDataFolder(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return !folder.empty() && folder == GetUserDataFolderPath();
}
