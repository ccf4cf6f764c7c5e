/*
 * Makes and removes temporary folders, puts library copies in place by renaming, and reads the
 * program folder from the environment.
 */
#include "temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace testing_support {

TempFolder::TempFolder(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp replaces the six X's in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = buf.data();
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void InstallLibrary(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(to).parent_path());
    // Staying in the target's folder keeps the rename within one file system.
    const std::string copy = to + ".installing";
    fs::copy_file(from, copy, fs::copy_options::overwrite_existing);
    fs::rename(copy, to);
}

std::string TestProgramFolder() {
    const char* dir = std::getenv("TAVERIC_PROGRAM_DIR");
    return dir ? dir : "";
}

}  // namespace testing_support
