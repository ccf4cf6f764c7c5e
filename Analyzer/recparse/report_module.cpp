/*
 * Loads instrument modules as shared libraries, asks each for its analyzer name, and either keeps
 * one with a configuration object or lists those that answer a given name. Both paths check the
 * ELF header before the loader sees the file. A module that fails a check is closed at once; an
 * accepted one stays loaded until its owner is destroyed.
 */
#include "report_module.h"

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace recparse {
namespace {

// What the module's GetAnalyzer writes into a zeroed buffer; empty without it.
std::string AnalyzerNameOf(void* library) {
    const auto getAnalyzer =
        reinterpret_cast<qz_module::GetAnalyzerFn>(::dlsym(library, qz_module::kGetAnalyzerSymbol));
    if (!getAnalyzer) return {};
    char name[qz_module::kAnalyzerNameBufferSize] = {};
    getAnalyzer(name);
    // Guarantees an end to the string even if the module filled the whole buffer.
    name[sizeof name - 1] = '\0';
    return name;
}

// RTLD_NOW makes unresolved symbols fail here rather than at a later call, and RTLD_LOCAL keeps
// one module's symbols from resolving another's.
void* OpenLibrary(const std::string& path) { return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

}  // namespace

std::unique_ptr<ReportModule> ReportModule::Load(const std::string& path, const char* analyzerName) {
    if (!IsElfSharedObject(path)) return nullptr;
    void* library = OpenLibrary(path);
    if (!library) return nullptr;
    const auto getConfig =
        reinterpret_cast<qz_module::GetReportConfigFn>(::dlsym(library, qz_module::kGetConfigSymbol));
    const auto release =
        reinterpret_cast<qz_module::ReleaseReportConfigFn>(::dlsym(library, qz_module::kReleaseConfigSymbol));
    IQZReportConfig* config = nullptr;
    // The object is requested only once its release function is known to exist and the name
    // matches, so no failure path has an object left to release.
    if (getConfig && release && AnalyzerNameOf(library) == analyzerName) getConfig(&config);
    if (!config) {
        ::dlclose(library);
        return nullptr;
    }
    return std::unique_ptr<ReportModule>(new ReportModule(library, config, release));
}

// Every module object holds a reference of its own to the library, so the
// loader keeps the library while any object of it lives.
ReportModule::~ReportModule() {
    // Must come before dlclose, since the release function's code lives in the library.
    release_(config_);
    ::dlclose(library_);
}

bool IsElfSharedObject(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Holds the 16 identification bytes and the two-byte type that follows them; a shorter file
    // fails the read.
    unsigned char header[EI_NIDENT + 2] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (std::memcmp(header, ELFMAG, SELFMAG) != 0) return false;
    // The type is stored in the file's own byte order: bytes 03 00 in a little-endian file, or 00
    // 03 in a big-endian one, both give 3, which is ET_DYN.
    const unsigned type = header[EI_DATA] == ELFDATA2MSB ? (header[EI_NIDENT] << 8) | header[EI_NIDENT + 1]
                                                         : header[EI_NIDENT] | (header[EI_NIDENT + 1] << 8);
    return type == ET_DYN;
}

int AppendModulesAnswering(const std::string& folder, const char* analyzerName, std::vector<std::string>* names) {
    if (!names) return 0;
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator
             it(folder, std::filesystem::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        // Separate from the walk's error, so one entry whose status can't be read is skipped
        // without ending the walk.
        std::error_code statusError;
        if (it->is_regular_file(statusError)) candidates.push_back(it->path());
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(candidates.begin(), candidates.end());
    int appended = 0;
    for (const std::filesystem::path& path : candidates) {
        if (!IsElfSharedObject(path)) continue;
        void* library = OpenLibrary(path);
        if (!library) continue;
        if (AnalyzerNameOf(library) == analyzerName) {
            // Only the stem is kept, so a/X.so and b/X.so both append X.
            names->push_back(path.stem());
            ++appended;
        }
        ::dlclose(library);
    }
    return appended;
}

}  // namespace recparse
