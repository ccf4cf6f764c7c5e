/*
 * Finds configuration files by name in the data folder and deletes one that a newer file has
 * replaced. Remember takes a stamp of the old file; RemoveIfReplaced takes it again later and
 * deletes only when both agree and the search finds a different path.
 */
#include "acquisition/saved_config.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "acquisition/analyzer_registry.h"
#include "acquisition/data_folders.h"
#include "acquisition/file_extension.h"

namespace acquisition {
namespace fs = std::filesystem;
namespace {

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

std::vector<std::string> FindSavedConfigs(const std::string& name, const CAnalyzerRegistry& registry) {
    const std::string folder = ProductDataFolder();
    if (folder.empty() || !IsPlainFileName(name)) return {};
    // The dot belongs to the prefix, so "CFG1-2" finds "CFG1-2.x" but not "CFG1-20.x".
    const std::string prefix = name + ".";
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string file = it->path().filename().string();
        std::error_code ignored;
        if (file.compare(0, prefix.size(), prefix) != 0 || !it->is_regular_file(ignored)) continue;
        // A file no analyzer reads (a left-over temporary or a copy) is not a
        // saved configuration.
        if (registry.AnalyzerForExtension(ExtensionOf(file)).empty()) continue;
        found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<SupersededConfig::FileStamp> SupersededConfig::StampOf(const std::string& path) {
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // Seconds and nanoseconds are joined in one number: 3 s and 5 ns give 3000000005.
    return FileStamp{path, static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
                     static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                     static_cast<int64_t>(status.st_size)};
}

void SupersededConfig::Remember(const std::string& path) {
    if (auto stamp = StampOf(path)) file_ = std::move(stamp);
}

void SupersededConfig::RemoveIfReplaced(const std::string& name, const CAnalyzerRegistry& registry) {
    if (!file_) return;
    const FileStamp old = *file_;
    // Forgotten before the checks, so each remembered file gets one attempt, whatever the outcome.
    file_.reset();
    // A file that is gone gives no stamp, which also counts as different; one rewritten in place
    // differs in time or size, one renamed over it in inode.
    if (StampOf(old.path) != old) return;
    const std::vector<std::string> saved = FindSavedConfigs(name, registry);
    // The old file is usually in this list itself, so only another path proves a replacement.
    const bool replaced = std::any_of(saved.begin(), saved.end(), [&](const std::string& p) { return p != old.path; });
    if (replaced) {
        std::error_code ignored;
        fs::remove(old.path, ignored);
    }
}

}  // namespace acquisition
