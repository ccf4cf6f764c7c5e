/*
 * Loads a plug-in, looks up its two exports, and makes one trial manager before handing out the
 * library object. Each refusal after loading sets the error and closes the handle; on success the
 * handle passes to the PluginLibrary, whose destructor closes it.
 */
#include "plugin_library.h"

#include <dlfcn.h>

#include <QIcon>
#include <exception>

namespace cfghost {

std::unique_ptr<PluginLibrary> PluginLibrary::Open(const std::string& path, std::string& error) {
    // RTLD_NOW makes an unresolved symbol fail here with a message instead of at a later call;
    // RTLD_LOCAL keeps one plug-in's symbols from serving others loaded later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Read once into a variable, because dlerror clears its message when it is called.
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "cannot load " + path;
        return nullptr;
    }
    auto registerInfo = reinterpret_cast<GetRegisterInfoFn>(dlsym(handle, cfg::kGetRegisterInfoExport));
    auto icon = reinterpret_cast<GetDllIconFn>(dlsym(handle, cfg::kGetDllIconExport));
    if (registerInfo == nullptr || icon == nullptr) {
        error = path + " is no configuration plug-in (GetRegisterInfo or GetDllIcon missing)";
        dlclose(handle);
        return nullptr;
    }
    std::string model;
    DevManagerFactory factory = nullptr;
    registerInfo(model, &factory);
    if (factory == nullptr) {
        error = path + " hands out no device-manager factory";
        dlclose(handle);
        return nullptr;
    }
    // A plug-in that cannot make its manager (a model listing a page that
    // nobody registered) is refused with its reason, not left to end the host
    // at the first transfer.
    try {
        // The trial manager is a temporary that is gone once the condition is evaluated, so none
        // outlives the check.
        if (factory() == nullptr) {
            error = path + " makes no device manager";
            dlclose(handle);
            return nullptr;
        }
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        dlclose(handle);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used here.
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(handle, std::move(model), factory, icon));
}

PluginLibrary::PluginLibrary(void* handle, std::string model, DevManagerFactory factory, GetDllIconFn icon)
    : handle_(handle), model_(std::move(model)), factory_(factory), icon_(icon) {}

PluginLibrary::~PluginLibrary() { dlclose(handle_); }

// The export wants a string to write to; only the icon is passed on.
QIcon PluginLibrary::Icon() const {
    std::string name;
    return icon_(name);
}

}  // namespace cfghost
