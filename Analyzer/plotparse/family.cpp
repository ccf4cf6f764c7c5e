/*
 * Turns identities and model names into loaded modules, and tells which models and file types a
 * family has. Each function asks for the module folder's contents anew and keeps no list between
 * calls. The key found for an identity is the name the loader then looks up; that key is chosen
 * without regard to family, so loading it can still give null.
 */
#include "family.h"

#include <algorithm>
#include <filesystem>

#include "model_key/model_key_rule.h"
#include "module_folder.h"

namespace plotparse {

std::unique_ptr<ModuleAdapter> LoadModuleNamed(const Family& family, const std::string& model,
                                               analyzer_modules::ModuleFault* fault) {
    if (model.empty()) return nullptr;
    std::vector<analyzer_modules::ModuleFault> refused;
    for (const analyzer_modules::ModuleFile& file :
         analyzer_modules::ListModuleFiles(analyzer_modules::ModuleFolder(), &refused)) {
        // The name must match exactly; a match that fails to load does not end the search.
        if (file.name != model) continue;
        int error = 0;
        if (auto module = family.load(file.path, model, family.analyzerName, &error)) return module;
        // Placed first, so a failed load comes before what the listing refused.
        if (error != 0) refused.insert(refused.begin(), {file.path, error});
    }
    if (fault == nullptr || refused.empty()) return nullptr;
    // The module's own file when the system refused it, else the first thing
    // refused (the folder, say), which may have hidden it.
    const auto own = std::find_if(refused.begin(), refused.end(), [&model](const analyzer_modules::ModuleFault& one) {
        // The stem drops folder and extension: "/x/M1.so" matches model "M1".
        return std::filesystem::path(one.path).stem() == model;
    });
    *fault = own != refused.end() ? *own : refused.front();
    return nullptr;
}

std::string ModelForIdentity(const std::string& identity) {
    const std::vector<analyzer_modules::ModuleFile> files =
        analyzer_modules::ListModuleFiles(analyzer_modules::ModuleFolder());
    // One listing answers for each key the rule tries.
    return model_key::NormalizeModelKey(identity, [&files](const std::string& key) {
        return std::any_of(files.begin(), files.end(),
                           [&key](const analyzer_modules::ModuleFile& file) { return file.name == key; });
    });
}

int AppendFamilyModels(const Family& family, std::vector<std::string>* models) {
    return analyzer_modules::AppendModulesAnswering(analyzer_modules::ModuleFolder(), family.analyzerName, models);
}

int AppendFamilyFileTypes(const Family& family, std::vector<std::string>* extensions) {
    if (!extensions) return 0;
    int appended = 0;
    const auto add = [&](const std::string& extension) {
        // Extensions the caller's list already held count as duplicates too, so they are neither
        // added nor counted.
        if (extension.empty() || std::find(extensions->begin(), extensions->end(), extension) != extensions->end()) {
            return;
        }
        extensions->push_back(extension);
        ++appended;
    };
    for (const analyzer_modules::ModuleFile& file :
         analyzer_modules::ListModuleFiles(analyzer_modules::ModuleFolder())) {
        // Extensions come from a loaded module, which is released before the next one loads.
        const std::unique_ptr<ModuleAdapter> module = family.load(file.path, file.name, family.analyzerName, nullptr);
        if (!module) continue;
        add(module->DataFileExt());
        add(module->ConfigFileExt());
    }
    return appended;
}

}  // namespace plotparse
