/*
 * Fills the registry from plug-in libraries and answers lookups from it. A folder walk hands each
 * regular file to the loader, which opens the library, asks its exported functions what it handles
 * and writes the answers into the maps. Using them takes two steps: an extension or model key
 * gives an analyzer name, and that name gives a new object. The maps have no lock, so loading has
 * to be finished before other threads look anything up.
 */
#include "acquisition/analyzer_registry.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "acquisition/file_extension.h"
#include "analyzer_exports.h"
#include "platform/folders.h"
#include "platform/shared_library.h"

namespace acquisition {
namespace fs = std::filesystem;
namespace {

std::shared_ptr<void> OpenLibrary(const std::string& path) {
    // RTLD_NOW makes a library with unresolved functions fail here instead of at a later call into
    // it. RTLD_LOCAL keeps its symbols out of the resolution of later libraries, since plug-ins
    // export the same names.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {};
    return std::shared_ptr<void>(handle, [](void* h) { dlclose(h); });
}

template <typename Function>
Function Export(const std::shared_ptr<void>& library, const char* symbol) {
    // A missing symbol gives null, which callers must test. Nothing checks the type, so Function
    // has to match the plug-in's export exactly.
    return reinterpret_cast<Function>(dlsym(library.get(), symbol));
}

}  // namespace

void CAnalyzerRegistry::LoadAnalyzerFolder(const std::string& folder) {
    // An empty folder would make the walk start in the current folder.
    if (folder.empty()) return;
    std::error_code error;
    const fs::path root = fs::absolute(folder, error);
    if (error) return;

    std::vector<fs::directory_entry> entries;
    // The error code ends the walk without an exception; entries gathered before a failure are
    // still loaded.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(*it);
    }
    // The system lists a folder in no fixed order. Sorting makes the winner of a shared key
    // repeatable: if a.so and b.so register the same extension, b.so has it.
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });

    for (const fs::directory_entry& entry : entries) {
        std::error_code ignored;
        // is_directory follows links, so links are tested first; one pointing to a parent folder
        // would otherwise recurse without end.
        if (entry.is_symlink(ignored) && entry.is_directory(ignored)) continue;
        if (entry.is_directory(ignored)) {
            LoadAnalyzerFolder(entry.path().string());
        } else if (entry.is_regular_file(ignored)) {
            LoadAnalyzer(entry.path().string());
        }
    }
}

bool CAnalyzerRegistry::LoadAnalyzer(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    const std::string absolute = fs::absolute(path, error).string();
    // dlopen runs a library's initialisers, so other files are sorted out before it.
    if (error || !platform::IsElfSharedObject(absolute)) return false;

    std::shared_ptr<void> library = OpenLibrary(absolute);
    if (!library) return false;
    const auto getRegisterInfo =
        Export<analyzer_exports::GetRegisterInfoFn>(library, analyzer_exports::kGetRegisterInfoSymbol);
    if (!getRegisterInfo) return false;

    std::string name;
    AnalyzerFactory factory = nullptr;
    getRegisterInfo(name, &factory);
    // An empty name or a missing factory would make every lookup that finds
    // nothing (the empty name) call a null function.
    if (name.empty() || !factory) return false;

    // A second library under the same name replaces the factory, and extensions or models
    // registered earlier under that name then lead to the new one. The old library stays loaded
    // through libraries_.
    analyzers_[name] = Registration{factory, library};
    libraries_.push_back(library);

    const auto getFilter = Export<analyzer_exports::GetFilterFn>(library, analyzer_exports::kGetFilterSymbol);
    const auto getDocString = Export<analyzer_exports::GetDocStringFn>(library, analyzer_exports::kGetDocStringSymbol);
    if (getFilter && getDocString) {
        std::vector<std::string> extensions;
        getFilter(&extensions);
        std::string docString;
        getDocString(&docString);
        for (const std::string& extension : extensions) {
            // Files without a dot have no extension and are never opened by one.
            if (extension.empty()) continue;
            fileTypes_[ExtensionKey(extension)] = FileType{extension, name, docString};
        }
    }

    if (const auto getDevice = Export<analyzer_exports::GetDeviceFn>(library, analyzer_exports::kGetDeviceSymbol)) {
        std::vector<std::string> models;
        getDevice(&models);
        for (const std::string& model : models) modelAnalyzers_[model] = name;
    }
    return true;
}

AnalyzerPtr CAnalyzerRegistry::CreateAnalyzer(const std::string& name) const {
    const auto found = analyzers_.find(name);
    if (found == analyzers_.end() || !found->second.factory) return {};
    std::unique_ptr<IAnalyzer> made = found->second.factory();
    if (!made) return {};
    // The factory's pointer has the default deleter, so ownership moves to one that also holds the
    // library.
    return AnalyzerPtr(made.release(), AnalyzerDeleter(found->second.library));
}

std::string CAnalyzerRegistry::AnalyzerForExtension(std::string_view extension) const {
    const auto found = fileTypes_.find(ExtensionKey(extension));
    // The empty name is a usable "none": LoadAnalyzer never registers it, so CreateAnalyzer finds
    // nothing for it.
    return found == fileTypes_.end() ? std::string() : found->second.analyzer;
}

std::string CAnalyzerRegistry::GetDocStringForExt(std::string_view extension) const {
    const auto found = fileTypes_.find(ExtensionKey(extension));
    return found == fileTypes_.end() ? std::string() : found->second.docString;
}

std::string CAnalyzerRegistry::AnalyzerForModel(const std::string& modelKey) const {
    const auto found = modelAnalyzers_.find(modelKey);
    return found == modelAnalyzers_.end() ? std::string() : found->second;
}

std::string CAnalyzerRegistry::BuildHistoryFilter() const {
    if (fileTypes_.empty()) return {};
    std::string all = "All History Files|";
    std::string each;
    for (const auto& [key, type] : fileTypes_) {
        all += "*." + type.extension + ";";
        each += type.extension + "|*." + type.extension + "|";
    }
    // The second part already ends in a bar; the one added here makes the double bar that closes
    // the filter.
    return all + "|" + each + "|";
}

CAnalyzerRegistry& g_AnalyzerRegistry() {
    static CAnalyzerRegistry registry;
    return registry;
}

std::string AnalyzerFolder() {
    const std::string program = platform::ProgramFolder();
    // An unknown program folder gives an empty result, which LoadAnalyzerFolder ignores, rather
    // than a path relative to the current folder.
    return program.empty() ? std::string() : program + "Analyzer/";
}

}  // namespace acquisition
