/*
 * Chooses the user-interface language and looks up the texts and library path that depend on it. A
 * usable name in Language.ini wins; otherwise the locale variables of the environment decide.
 * Nothing is cached, so each call reads Language.ini again.
 */
#include "settings/language_settings.h"

#include <cstdlib>

#include "platform/folders.h"
#include "platform/profile.h"
#include "settings/profile_fields.h"
#include "settings/settings_files.h"

namespace {

// Counted in characters, not bytes: 127 Chinese characters of three bytes each take 381 bytes.
constexpr size_t kTextCharacters = 127;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The name becomes part of a path, where a '/' would lead out of the "Language/" folder. An empty
// name passes, so the caller tests for that itself.
bool IsPlainFileName(std::string_view name) {
    return name.find('/') == std::string_view::npos && name != "." && name != "..";
}

std::string LanguageText(const char* keyPrefix) {
    // For "Chinese" the prefix "MainTitle" gives the key "MainTitle_cn".
    const std::string key = keyPrefix + LanguageKeySuffix(GetEffectiveLanguageName());
    const std::string text = platform::ProfileReadString(app_settings::LanguageFilePath(), "AppSet", key, "");
    return app_settings::FirstCharacters(text, kTextCharacters);
}

}  // namespace

// The Traditional prefixes must be tried first, since "zh_TW" would also reduce to "zh" below.
// "zh_CN.UTF-8" reduces to "zh"; "C" has no separator and is compared whole.
std::string LanguageNameForLocale(std::string_view locale) {
    for (std::string_view traditional : {"zh_TW", "zh_HK", "zh_MO", "zh_Hant"}) {
        if (StartsWith(locale, traditional)) return "Hantlang";
    }
    // The language part of "language[_territory][.codeset][@modifier]".
    if (locale.substr(0, locale.find_first_of("_.@")) == "zh") return "Chinese";
    return "English";
}

std::string SystemLanguageName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable ends the search, even if its value is "C" and a later one
        // names Chinese.
        if (value && *value) return LanguageNameForLocale(value);
    }
    return LanguageNameForLocale("");
}

std::string GetLanguageName() {
    return platform::ProfileReadString(app_settings::LanguageFilePath(), "LanguageSet", "Language", "");
}

std::string GetEffectiveLanguageName() {
    const std::string name = GetLanguageName();
    if (name.empty() || !IsPlainFileName(name)) return SystemLanguageName();
    return name;
}

std::string LanguageKeySuffix(std::string_view languageName) {
    if (languageName == "Hantlang") return "_tw";
    if (languageName == "Chinese") return "_cn";
    return "_en";
}

std::string GetLanguageLibraryPath() {
    return platform::ProgramFolder() + "Language/" + GetEffectiveLanguageName() + ".so";
}

std::string GetMainTitle() { return LanguageText("MainTitle"); }

std::string GetBackgroundText() { return LanguageText("BKWndText"); }
