#pragma once
// The instrument modules of the IO_Device folder, as the analyzers find them:
// the ELF shared objects below the folder, each named by its base name (the
// file name without its last extension), and each naming the analyzer that may
// use it through its GetAnalyzer export.
//
// Asking a module its analyzer loads it and so runs its initialisers: the
// folder must be one that only the administrator can write.
#include <string>
#include <vector>

namespace analyzer_modules {

// The IO_Device folder beside the running program, with a trailing '/'; empty
// when the program folder is unknown.
std::string ModuleFolder();

struct ModuleFile {
    std::string name;  // base name: the model the module serves
    std::string path;  // absolute path
};

// A file or folder of the modules that the system would not open or read
// (no descriptor left, say), and its reason; error 0 when there was none.
struct ModuleFault {
    std::string path;
    int error = 0;
};

// The ELF shared objects of the folder and its subfolders, in path order.
// Nothing is loaded. What the system refused is left out and, when `refused`
// is given, appended there: the module looked for may be one that could not
// be read.
std::vector<ModuleFile> ListModuleFiles(const std::string& folder, std::vector<ModuleFault>* refused = nullptr);

// The text a loaded module's GetAnalyzer writes into a zeroed 16-byte buffer;
// empty without the export.
std::string AnalyzerNameOf(void* library);

// Whether the module at this path loads and answers `analyzerName`; it is
// unloaded again.
bool ModuleAnswers(const std::string& path, const std::string& analyzerName);

// Appends, in path order, the base names of the modules of the folder that
// answer `analyzerName`. Returns the number appended.
int AppendModulesAnswering(const std::string& folder, const std::string& analyzerName, std::vector<std::string>* names);

}  // namespace analyzer_modules
