#pragma once
// The language library of the user's language (Language.ini, else the system
// language), loaded once at start-up from the program's Language/ folder. Its
// three text exports replace the built-in text hooks and its resource table
// comes before the program's own; it stays loaded until the process ends.
#include <string>

namespace frame {

enum class LanguageLoad {
    BuiltIn,        // no library (or one that does not load): the program's own texts
    Loaded,         // the library's hooks and resources are in use
    MissingExport,  // the library lacks a text export: the program must not start
};

struct LanguageLibraryResult {
    LanguageLoad load = LanguageLoad::BuiltIn;
    std::string path;  // the library that was tried
    std::string name;  // its language name ("Hantlang", "Chinese", "English")
};

// Loads the library of GetLanguageLibraryPath() and installs what it exports.
// A library that lacks one of the three text exports is closed again and
// nothing of it is installed.
LanguageLibraryResult LoadLanguageLibrary();

// The locale of the toolkit's own texts (standard buttons, file dialogs) that
// fits the texts the program shows: "zh_TW" with the Traditional Chinese
// library, "zh_CN" with the program's own Simplified Chinese texts, and ""
// (the toolkit's English) with any other library loaded.
std::string ToolkitTextLocale(const LanguageLibraryResult& language);

}  // namespace frame
