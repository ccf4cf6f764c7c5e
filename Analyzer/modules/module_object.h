#pragma once
// One object of an instrument module, with the module loaded for as long as
// the object lives. Every form of the module interface is served: IQZConfig
// (38 operations), IQZConfig48 (48 operations) and the report modules'
// IQZReportConfig.
#include <dlfcn.h>

#include <cerrno>
#include <memory>
#include <string>

#include "module_export_types.h"
#include "module_folder.h"
#include "platform/open_files.h"
#include "platform/shared_library.h"

namespace analyzer_modules {

// The export types of each form.
template <class Interface>
struct ModuleForm;
template <>
struct ModuleForm<IQZConfig> {
    using GetConfigFn = qz_module::GetConfigFn;
    using ReleaseConfigFn = qz_module::ReleaseConfigFn;
};
template <>
struct ModuleForm<IQZConfig48> {
    using GetConfigFn = qz_module::GetConfig48Fn;
    using ReleaseConfigFn = qz_module::ReleaseConfig48Fn;
};
template <>
struct ModuleForm<IQZReportConfig> {
    using GetConfigFn = qz_module::GetReportConfigFn;
    using ReleaseConfigFn = qz_module::ReleaseReportConfigFn;
};

template <class Interface>
class ModuleObject {
public:
    using Form = ModuleForm<Interface>;

    // The module at an absolute path, with a new object, when it is an ELF
    // shared object that loads, answers `analyzerName` from GetAnalyzer,
    // exports GetConfig and ReleaseConfig and gives an object; null otherwise
    // (nothing stays loaded). `error`, when given, gets the system's reason
    // when the module is there but could not be opened or read, else 0 (a
    // missing module is no refusal).
    static std::unique_ptr<ModuleObject> Load(const std::string& path, const std::string& analyzerName,
                                              int* error = nullptr) {
        int readError = 0;
        if (error != nullptr) *error = 0;
        if (!platform::IsElfSharedObject(path, &readError)) {
            if (error != nullptr && readError != ENOENT && readError != ENOTDIR) *error = readError;
            return nullptr;
        }
        errno = 0;
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            // The loader opens the file (and what it needs) again: without a
            // descriptor it leaves the system's reason behind.
            if (error != nullptr && platform::OutOfDescriptors(errno)) *error = errno;
            return nullptr;
        }
        const auto getConfig =
            reinterpret_cast<typename Form::GetConfigFn>(::dlsym(library, qz_module::kGetConfigSymbol));
        const auto release =
            reinterpret_cast<typename Form::ReleaseConfigFn>(::dlsym(library, qz_module::kReleaseConfigSymbol));
        Interface* config = nullptr;
        if (getConfig && release && AnalyzerNameOf(library) == analyzerName) getConfig(&config);
        if (!config) {
            ::dlclose(library);
            return nullptr;
        }
        return std::unique_ptr<ModuleObject>(new ModuleObject(library, config, release));
    }

    // Releases the object through the module, then lets go of the library: the
    // loader keeps it while other objects of it live.
    ~ModuleObject() {
        release_(config_);
        ::dlclose(library_);
    }
    ModuleObject(const ModuleObject&) = delete;
    ModuleObject& operator=(const ModuleObject&) = delete;

    Interface& Config() { return *config_; }

private:
    ModuleObject(void* library, Interface* config, typename Form::ReleaseConfigFn release)
        : library_(library), config_(config), release_(release) {}

    void* library_;
    Interface* config_;
    typename Form::ReleaseConfigFn release_;
};

}  // namespace analyzer_modules
