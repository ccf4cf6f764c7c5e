#pragma once
// The language of the modules' name and unit tables: read at each call from
// Language.ini in the host program's folder ([LanguageSet] Language, default
// "Chinese"). Chinese and Hantlang texts are emitted as GBK bytes, English as
// ASCII; another language finds no table.
#include <string>

namespace qz_kit {

enum class TableLanguage { kChinese, kEnglish, kHantlang, kNone };

TableLanguage CurrentTableLanguage();

// One text of a name table in each language, UTF-8.
struct LocalText {
    const char* chinese;
    const char* english;
    const char* hantlang;
};

// The text for the language, nullptr for kNone.
const char* PickText(const LocalText& text, TableLanguage language);

// Writes a UTF-8 text as GBK into a field of `width` bytes in a buffer of
// `capacity` bytes: cut at a whole character, terminated and zero-padded up to
// min(width, capacity) (WriteTextOutput). The bytes written.
int WriteTextField(const std::string& utf8, int width, void* out, int capacity);

}  // namespace qz_kit
