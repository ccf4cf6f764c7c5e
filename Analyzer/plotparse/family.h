#pragma once
// The two family analyzers: one implementation, told apart by the name their
// modules answer and the form of the module interface those modules have.
#include <memory>
#include <string>
#include <vector>

#include "module_adapter.h"
#include "module_folder.h"

namespace plotparse {

struct Family {
    const char* analyzerName;
    uint16_t form;  // 38 or 48
    std::unique_ptr<ModuleAdapter> (*load)(const std::string& path, const std::string& model,
                                           const std::string& analyzerName, int* error);
};

inline constexpr Family kPlotparse{"Plotparse", 38, &LoadModule38};
inline constexpr Family kTallyparse{"Tallyparse", 48, &LoadModule48};

// The document-template name under which history files open.
inline constexpr const char* kHistoryDocString = "Taveric";

// The module of the IO_Device folder with this base name, loaded for the
// family; null when there is none or it does not answer the family's name.
// Then `fault`, when given, names what the system would not open or read on
// the way (the folder, the module: no descriptor left, say) with its reason;
// its error stays 0 when the module is really missing or refuses.
std::unique_ptr<ModuleAdapter> LoadModuleNamed(const Family& family, const std::string& model,
                                               analyzer_modules::ModuleFault* fault = nullptr);

// The model that serves an instrument identity: the identity's model key (the
// suite's one identity rule, with the module names of the IO_Device folder as
// the models served).
std::string ModelForIdentity(const std::string& identity);

// Appends the base names of the family's modules; the number appended.
int AppendFamilyModels(const Family& family, std::vector<std::string>* models);

// Appends, once each and in the order the modules are found, the extensions of
// the family's data files and saved configurations; the number appended.
int AppendFamilyFileTypes(const Family& family, std::vector<std::string>* extensions);

}  // namespace plotparse
