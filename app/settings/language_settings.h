#pragma once
// The user-interface language: the name of the language library in
// Language.ini, or a choice made from the system language, and the texts
// Language.ini holds per language.
#include <string>
#include <string_view>

// The language a locale name chooses ("zh_TW.UTF-8", "en_US", "C"): a
// Traditional Chinese locale (zh_TW, zh_HK, zh_MO, zh_Hant) gives "Hantlang",
// another Chinese one "Chinese", everything else "English".
std::string LanguageNameForLocale(std::string_view locale);

// LanguageNameForLocale of the first of LC_ALL, LC_MESSAGES and LANG that is set
// and not empty.
std::string SystemLanguageName();

// [LanguageSet] Language of Language.ini, as it stands (empty when unset).
std::string GetLanguageName();

// GetLanguageName(), or SystemLanguageName() when that is empty. A name that
// is not a plain file name (a '/', "." or "..") is not a library name and is
// treated as empty.
std::string GetEffectiveLanguageName();

// The key suffix of a language's texts: "_tw" for "Hantlang", "_cn" for
// "Chinese", "_en" for any other name.
std::string LanguageKeySuffix(std::string_view languageName);

// The language library: program folder + "Language/" + the effective name + ".so".
std::string GetLanguageLibraryPath();

// [AppSet] MainTitle_<suffix> and BKWndText_<suffix> of Language.ini for the
// effective language, at most 127 characters; empty when unset.
std::string GetMainTitle();
std::string GetBackgroundText();
