#pragma once
// The program's resource texts, the one lookup for every subsystem. Each
// subsystem keeps its own table of ids and Simplified Chinese texts in its own
// folder and registers it here at start-up (the program registers them all in
// one explicit call, before any window is made); a loaded language library's
// table is asked first, then the registered tables. No two tables may hold the
// same text: a table that would is refused.
//
// Registration and the choice of language library happen on the user-interface
// thread at start-up; lookups may come from any thread at any time.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "language_exports.h"

namespace app_text {

enum class ResourceKind : int {
    String = kTavericResourceString,
    MenuItem = kTavericResourceMenuItem,
    DialogText = kTavericResourceDialogText,
};

// Rows of a table, each saying what its numbers are.
constexpr TavericResourceEntry StringEntry(int stringId, const char* text) {
    return {.kind = kTavericResourceString, .dialog = 0, .id = stringId, .text = text};
}
// menu 0 is the main window's; another menu words a command its own way.
constexpr TavericResourceEntry MenuEntry(int commandId, const char* text, int menu = 0) {
    return {.kind = kTavericResourceMenuItem, .dialog = menu, .id = commandId, .text = text};
}
// control 0 is the dialog's caption.
constexpr TavericResourceEntry DialogEntry(int dialogId, int controlId, const char* text) {
    return {.kind = kTavericResourceDialogText, .dialog = dialogId, .id = controlId, .text = text};
}

// One subsystem's texts.
struct TextTable {
    const char* owner;  // the subsystem, for messages
    std::span<const TavericResourceEntry> entries;
};

// A description of every text that two of the tables (or one table twice)
// hold, such as "string 2318: common and views"; empty when none is shared.
std::vector<std::string> SharedTexts(std::span<const TextTable> tables);

// Adds a table to the lookup. Registering the same table again changes
// nothing. False, and nothing of it is added, when it shares a text with a
// table registered before or holds one twice.
bool RegisterTextTable(const TextTable& table);

// Asks the language library's table first from now on; null: the registered
// tables only. The library's table must live as long as the library.
void UseLanguageResourceTable(decltype(&GetResourceTable) table);

// The text of a resource: the language library's when it has one, else the
// registered tables'; empty when neither has it. `dialog` is read for dialog
// texts and menu items (the menu).
std::string ResourceText(ResourceKind kind, int id, int dialog = 0);

inline std::string LoadString(int stringId) { return ResourceText(ResourceKind::String, stringId); }
inline std::string MenuText(int commandId, int menu = 0) {
    return ResourceText(ResourceKind::MenuItem, commandId, menu);
}
inline std::string DialogText(int dialogId, int controlId) {
    return ResourceText(ResourceKind::DialogText, controlId, dialogId);
}

// Every registered text, by kind, dialog and id: the whole Simplified Chinese
// table, from which a language library is made.
std::vector<TavericResourceEntry> SimplifiedTexts();

// The registered texts that a language library's table lacks, in the order
// of SimplifiedTexts().
std::vector<TavericResourceEntry> TextsMissingFrom(std::span<const TavericResourceEntry> languageTable);

// The pattern with each "%s" replaced by the next argument, in order; a "%s"
// without an argument stays.
std::string FormatText(const std::string& pattern, std::initializer_list<std::string> arguments);

}  // namespace app_text
