/*
 * Works out where product data and temporary stores lie. An empty result means there is no usable
 * folder, and it passes from ProductDataFolder through TempStoreFolder to NextTempStorePath, so
 * callers must test for it.
 */
#include "acquisition/data_folders.h"

#include <atomic>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/folders.h"
#include "settings/app_folders.h"

namespace acquisition {
namespace {

constexpr char kTempStorePrefix[] = "temp";
constexpr char kTempStoreSuffix[] = ".tmp";

}  // namespace

std::string ProductDataFolder() {
    // Without an application-data folder the product folder would lie wherever
    // the program happens to run.
    if (platform::ApplicationDataFolder().empty()) return {};
    return GetAppDataPath() + "/";
}

std::string TempStoreFolder() { return ProductDataFolder().empty() ? std::string() : GetUserDataFolderPath() + "/"; }

std::string NextTempStorePath(FileFault* fault) {
    // Atomic, so threads asking at once get different names; numbering starts with temp1.tmp in
    // each run.
    static std::atomic<int> count{0};
    const std::string folder = TempStoreFolder();
    // Here fault stays untouched; it is set only when creating the folder fails.
    if (folder.empty()) return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        if (fault != nullptr) *fault = {folder, error.value()};
        return {};
    }
    return folder + kTempStorePrefix + std::to_string(++count) + kTempStoreSuffix;
}

bool IsTempStorePath(const std::string& path, const std::string& folder) {
    // Every path starts with an empty prefix, so an empty folder is ruled out first. The folder
    // should end in '/', as TempStoreFolder returns it.
    if (folder.empty() || !path.starts_with(folder)) return false;
    const std::string_view name = std::string_view(path).substr(folder.size());
    return name.find('/') == std::string_view::npos && name.starts_with(kTempStorePrefix) &&
           name.ends_with(kTempStoreSuffix);
}

}  // namespace acquisition
