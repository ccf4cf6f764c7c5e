/*
 * Tries the user's language library and switches the program's texts over to it in steps, each
 * early return leaving the built-in texts in use. The result then picks the matching toolkit
 * locale.
 */
#include "shell/frame/core/language_library.h"

#include <dlfcn.h>

#include <filesystem>

#include "settings/language_settings.h"
#include "shell/frame/core/shell_texts.h"
#include "text/common_texts.h"
#include "text/text_hooks.h"

namespace frame {

LanguageLibraryResult LoadLanguageLibrary() {
    LanguageLibraryResult result;
    result.path = GetLanguageLibraryPath();
    result.name = GetEffectiveLanguageName();
    std::error_code error;
    if (!std::filesystem::is_regular_file(result.path, error)) return result;
    // RTLD_NOW resolves the library's functions here, so one with unresolved symbols fails now and
    // counts as BuiltIn.
    void* handle = dlopen(result.path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return result;
    if (!app_text::InstallLanguageLibraryHooks(handle)) {
        dlclose(handle);
        result.load = LanguageLoad::MissingExport;
        return result;
    }
    // Without a table of its own the library changes only the instrument texts.
    app_text::UseLanguageResourceTable(
        reinterpret_cast<decltype(&GetResourceTable)>(dlsym(handle, kTavericResourceTableExport)));
    result.load = LanguageLoad::Loaded;
    return result;
}

std::string ToolkitTextLocale(const LanguageLibraryResult& language) {
    // Tested before the name, which is filled in even when no library was loaded.
    if (language.load != LanguageLoad::Loaded) return "zh_CN";
    if (language.name == "Hantlang") return "zh_TW";
    if (language.name == "Chinese") return "zh_CN";
    return "";
}

}  // namespace frame
