#pragma once
// Instrument modules of the IO_Device folder, as Recparse uses them: loaded by
// absolute path, asked for their analyzer name, and holding one module object
// for as long as a report file is open.
#include <memory>
#include <string>
#include <vector>

#include "module_export_types.h"

namespace recparse {

// The analyzer name every module of this family answers.
inline constexpr const char* kRecparseName = "Recparse";

class ReportModule {
public:
    // The module at an absolute path, with a new module object, when it loads,
    // answers `analyzerName` from GetAnalyzer, exports GetConfig and
    // ReleaseConfig and gives an object; null otherwise (nothing stays loaded).
    static std::unique_ptr<ReportModule> Load(const std::string& path, const char* analyzerName);

    // Releases the object; the library is unloaded when the module reports that
    // none of its objects is left.
    ~ReportModule();
    ReportModule(const ReportModule&) = delete;
    ReportModule& operator=(const ReportModule&) = delete;

    IQZReportConfig& Config() { return *config_; }

private:
    ReportModule(void* library, IQZReportConfig* config, qz_module::ReleaseReportConfigFn release)
        : library_(library), config_(config), release_(release) {}

    void* library_;
    IQZReportConfig* config_;
    qz_module::ReleaseReportConfigFn release_;
};

// Whether the file starts as an ELF shared object (checked before anything is
// loaded, so that text and data files are never handed to the loader).
bool IsElfSharedObject(const std::string& path);

// Walks a folder and its subfolders and appends, in path order, the base names
// (file name without its last extension) of the ELF shared objects whose
// GetAnalyzer answers `analyzerName`. Every candidate is loaded and unloaded
// again to ask it, which runs its initialisers: the folder must be one that
// only the administrator can write. Returns the number appended.
int AppendModulesAnswering(const std::string& folder, const char* analyzerName, std::vector<std::string>* names);

}  // namespace recparse
