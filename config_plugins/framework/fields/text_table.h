#pragma once
// Texts of one language build, by id. A plug-in's code is compiled once; each of
// its builds links one table, and the code reads the build's language and texts
// from the table it is handed, never from a second copy of the code.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "plugin_language.h"

namespace cfg {

struct TextEntry {
    int id;
    std::string_view text;
};

// An option list (a combo box's items), by id.
struct ListEntry {
    int id;
    std::span<const std::string_view> items;
};

// A table may chain to a base table of the same language: the texts and
// lists a family's code shares with other families live once in the base,
// and an id the table has itself takes the place of the base's.
struct TextTable {
    PluginLanguage language;
    std::span<const TextEntry> texts;
    std::span<const ListEntry> lists;
    const TextTable* base = nullptr;

    // The text of an id, here or in the base; "" when neither has it.
    std::string_view Text(int id) const;
    // The option list of an id, here or in the base; empty when neither has it.
    std::span<const std::string_view> List(int id) const;

    bool HasText(int id) const;
    bool HasList(int id) const;
};

// A message of a table with its places %1 to %9 filled in (a value's own "%n"
// is not filled again).
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values);

// A label's text as a name in a sentence: without the colon that ends it and
// the blanks around it.
std::string TrimmedLabel(std::string_view label);

// The table of the language build being linked: each language build of a
// plug-in defines it (the build's source that taveric_config_plugin makes).
const TextTable& BuildTexts();

}  // namespace cfg
