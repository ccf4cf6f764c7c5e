#include "acquisition/data_folders.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "platform/folders.h"
#include "settings/app_folders.h"

namespace acquisition {

std::string ProductDataFolder() {
    // Without an application-data folder the product folder would lie wherever
    // the program happens to run.
    if (platform::ApplicationDataFolder().empty()) return {};
    return GetAppDataPath() + "/";
}

std::string TempStoreFolder() { return ProductDataFolder().empty() ? std::string() : GetUserDataFolderPath() + "/"; }

std::string NextTempStorePath(FileFault* fault) {
    static std::atomic<int> count{0};
    const std::string folder = TempStoreFolder();
    if (folder.empty()) return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        if (fault != nullptr) *fault = {folder, error.value()};
        return {};
    }
    return folder + "temp" + std::to_string(++count) + ".tmp";
}

}  // namespace acquisition
