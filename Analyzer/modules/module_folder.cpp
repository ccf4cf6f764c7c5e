/*
 * Finds module files on disk and tells which analyzer each one answers to. Listing walks the
 * folder tree and keeps the files that pass IsElfSharedObject, while the asking step loads a
 * module, calls its export and unloads it. AppendModulesAnswering joins the two, so its cost
 * includes one load for every listed module.
 */
#include "module_folder.h"

#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "module_export_types.h"
#include "platform/folders.h"
#include "platform/shared_library.h"

namespace analyzer_modules {

std::string ModuleFolder() {
    const std::string program = platform::ProgramFolder();
    // The name is joined on directly, so the program folder must already end in '/'.
    return program.empty() ? std::string() : program + "IO_Device/";
}

std::vector<ModuleFile> ListModuleFiles(const std::string& folder, std::vector<ModuleFault>* refusals) {
    std::vector<ModuleFile> modules;
    if (folder.empty()) return modules;
    // An error of 0 adds nothing, so the walk can report every file's readError without testing it
    // first.
    const auto refused = [refusals](const std::string& path, int error) {
        if (refusals != nullptr && error != 0) refusals->push_back({path, error});
    };
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                                     error);
    // A folder that is missing holds no module; one the system would not
    // open (or list on) may hold them all.
    if (error && error.value() != ENOENT) refused(folder, error.value());
    for (const std::filesystem::recursive_directory_iterator end; !error && it != end;) {
        std::error_code statusError;
        if (it->is_regular_file(statusError)) {
            const std::filesystem::path absolute = std::filesystem::absolute(it->path(), statusError);
            int readError = 0;
            if (!statusError && platform::IsElfSharedObject(absolute, &readError)) {
                modules.push_back({absolute.stem().string(), absolute.string()});
            }
            refused(absolute.string(), readError);
        }
        // The path is copied before the step, because a failed increment leaves the iterator at
        // the end, where it must not be dereferenced. The failure also ends the loop, and the
        // modules found so far are still returned.
        const std::string at = it->path().string();
        it.increment(error);
        if (error) refused(at, error.value());
    }
    std::sort(modules.begin(), modules.end(), [](const ModuleFile& a, const ModuleFile& b) { return a.path < b.path; });
    return modules;
}

std::string AnalyzerNameOf(void* library) {
    const auto getAnalyzer =
        reinterpret_cast<qz_module::GetAnalyzerFn>(::dlsym(library, qz_module::kGetAnalyzerSymbol));
    if (!getAnalyzer) return {};
    char name[qz_module::kAnalyzerNameBufferSize] = {};
    getAnalyzer(name);
    // A module that fills all 16 bytes leaves no terminator; this cuts its text to 15 characters.
    name[sizeof name - 1] = '\0';
    return name;
}

bool ModuleAnswers(const std::string& path, const std::string& analyzerName) {
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    // The comparison finishes before the unload, on a std::string copy that needs nothing from the
    // library.
    const bool answers = AnalyzerNameOf(library) == analyzerName;
    ::dlclose(library);
    return answers;
}

int AppendModulesAnswering(const std::string& folder, const std::string& analyzerName,
                           std::vector<std::string>* names) {
    if (!names) return 0;
    int appended = 0;
    for (const ModuleFile& module : ListModuleFiles(folder)) {
        if (!ModuleAnswers(module.path, analyzerName)) continue;
        names->push_back(module.name);
        ++appended;
    }
    return appended;
}

}  // namespace analyzer_modules
