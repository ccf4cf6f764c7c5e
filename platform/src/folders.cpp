/*
 * Finds the program's own folder and the user's data folder, and joins and compares paths. In both
 * lookups an environment variable wins when it holds a usable value; the fallbacks are the path of
 * the running executable and the home folder. An empty text means that no folder was found, any
 * other folder returned ends in a slash.
 */
#include "platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

// The folder must not be empty, as back() needs a last character; both callers test for that
// first.
std::string WithTrailingSlash(std::string folder) {
    if (folder.back() != '/') folder += '/';
    return folder;
}

// The target of /proc/self/exe, or an empty text when it cannot be read.
std::string ExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink cuts a long target silently, so a full buffer may hold only part of it: try
        // again with twice the size.
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

// $HOME when set, else the home folder in the password database.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry;
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

std::string ProgramFolder() {
    const char* folder = std::getenv(kProgramFolderVariable);
    if (folder && *folder) return WithTrailingSlash(folder);
    const std::string exe = ExecutablePath();
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

std::string ApplicationDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, as the XDG rules ask.
    if (data && data[0] == '/') return WithTrailingSlash(data);
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : JoinPath(home, ".local/share/");
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    // Slashes at the seam shrink to one: "/a//" and "/b" give "/a/b", and "/" with "b" gives "/b".
    const size_t folderEnd = folder.find_last_not_of('/');
    const size_t nameStart = name.find_first_not_of('/');
    const std::string head = folderEnd == std::string::npos ? "" : folder.substr(0, folderEnd + 1);
    const std::string tail = nameStart == std::string::npos ? "" : name.substr(nameStart);
    return head + "/" + tail;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // equivalent() fails for files that do not exist; then the resolved paths are compared.
    if (std::filesystem::equivalent(a, b, error)) return true;
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error) && !error;
}

}  // namespace platform
