#include "shell/frame/core/recent_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/folders.h"
#include "platform/profile.h"
#include "settings/app_folders.h"
#include "shell/frame/core/command_ids.h"

namespace frame {
namespace {

const char* const kSection = "Recent File List";

// Paths longer than this many characters are shortened in the menu.
constexpr size_t kMaxShownCharacters = 60;

std::string Key(size_t index) { return "File" + std::to_string(index + 1); }

size_t CharacterCount(const std::string& utf8) {
    return static_cast<size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// "/first/.../last/parts" within kMaxShownCharacters when the last part alone fits.
std::string Shortened(const std::string& path) {
    if (CharacterCount(path) <= kMaxShownCharacters) return path;
    const size_t firstEnd = path.find('/', 1);
    if (firstEnd == std::string::npos) return path;
    const std::string head = path.substr(0, firstEnd) + "/...";
    // The last parts that fit, the file name always.
    size_t tailStart = path.size();
    while (tailStart > firstEnd) {
        const size_t slash = path.rfind('/', tailStart - 1);
        if (slash < firstEnd) break;
        if (tailStart != path.size() &&
            CharacterCount(head) + CharacterCount(path.substr(slash)) > kMaxShownCharacters) {
            break;
        }
        tailStart = slash;
    }
    // Nothing left out: the path as it is.
    if (tailStart <= firstEnd) return path;
    return head + path.substr(tailStart);
}

}  // namespace

RecentFileList::RecentFileList(std::string profilePath) : profile_(std::move(profilePath)) {
    for (size_t i = 0; i < kRecentFileCount; ++i) {
        std::string path = platform::ProfileReadString(profile_, kSection, Key(i), "");
        if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
            paths_.push_back(std::move(path));
        }
    }
}

void RecentFileList::Add(const std::string& path) {
    if (path.empty()) return;
    std::erase(paths_, path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kRecentFileCount) paths_.resize(kRecentFileCount);
    Save();
}

void RecentFileList::Remove(size_t index) {
    if (index >= paths_.size()) return;
    paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(index));
    Save();
}

void RecentFileList::Save() const {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write
    std::filesystem::create_directories(std::filesystem::path(profile_).parent_path(), ignored);
    platform::ProfileSectionWriter out(profile_, kSection);
    for (size_t i = 0; i < kRecentFileCount; ++i) out.String(Key(i), i < paths_.size() ? paths_[i] : "");
    // A list that cannot be kept only costs the menu its entries next time.
    (void)out.Commit();
}

std::string RecentFilesProfilePath() { return platform::JoinPath(GetAppDataPath(), "Taveric.ini"); }

std::string RecentFileMenuText(size_t index, const std::string& path) {
    std::string shown;
    for (const char c : Shortened(path)) {
        shown += c;
        if (c == '&') shown += '&';
    }
    return "&" + std::to_string(index + 1) + " " + shown;
}

}  // namespace frame
