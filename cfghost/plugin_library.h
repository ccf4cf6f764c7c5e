#pragma once
// One configuration plug-in loaded with dlopen: its model code, its factory
// and its icon. Managers it created must be released before the library is.
#include <memory>
#include <string>

#include "dev_manager_interface.h"

class QIcon;

namespace cfghost {

class PluginLibrary {
public:
    // nullptr with a message when the file cannot be loaded or lacks an export.
    static std::unique_ptr<PluginLibrary> Open(const std::string& path, std::string& error);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const std::string& ModelCode() const { return model_; }
    std::shared_ptr<IDevManager> CreateManager() const { return factory_(); }
    QIcon Icon() const;

private:
    PluginLibrary(void* handle, std::string model, DevManagerFactory factory, GetDllIconFn icon);

    void* handle_;
    std::string model_;
    DevManagerFactory factory_;
    GetDllIconFn icon_;
};

}  // namespace cfghost
