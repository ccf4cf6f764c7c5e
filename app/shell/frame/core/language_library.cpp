#include "shell/frame/core/language_library.h"

#include <dlfcn.h>

#include <filesystem>

#include "shell/frame/core/resource_text.h"
#include "settings/language_settings.h"
#include "text/text_hooks.h"

namespace frame {

LanguageLibraryResult LoadLanguageLibrary() {
    LanguageLibraryResult result;
    result.path = GetLanguageLibraryPath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(result.path, error)) return result;
    void* handle = dlopen(result.path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return result;
    if (!app_text::InstallLanguageLibraryHooks(handle)) {
        dlclose(handle);
        result.load = LanguageLoad::MissingExport;
        return result;
    }
    // Without a table of its own the library changes only the instrument texts.
    UseLanguageResourceTable(reinterpret_cast<GetResourceTableFn>(dlsym(handle, kGetResourceTableExport)));
    result.load = LanguageLoad::Loaded;
    return result;
}

}  // namespace frame
