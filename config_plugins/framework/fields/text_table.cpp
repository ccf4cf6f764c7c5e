/*
 * Finds texts and option lists by id in a table and then along its chain of bases, and prepares
 * strings for messages. The lookups recurse through base until a table has the id or the chain
 * ends, so a chain must never lead back to itself.
 */
#include "text_table.h"

#include <algorithm>

namespace cfg {
namespace {

template <class Entry>
const Entry* Find(std::span<const Entry> entries, int id) {
    // A linear scan: entries need no order, and the first of two with the same id wins.
    const auto found = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

std::string_view TextTable::Text(int id) const {
    // An entry with an empty text still ends the search and hides the base's; only HasText tells
    // it from a missing id.
    if (const TextEntry* entry = Find(texts, id)) return entry->text;
    return base != nullptr ? base->Text(id) : std::string_view{};
}

std::span<const std::string_view> TextTable::List(int id) const {
    if (const ListEntry* entry = Find(lists, id)) return entry->items;
    return base != nullptr ? base->List(id) : std::span<const std::string_view>{};
}

bool TextTable::HasText(int id) const { return Find(texts, id) != nullptr || (base != nullptr && base->HasText(id)); }

bool TextTable::HasList(int id) const { return Find(lists, id) != nullptr || (base != nullptr && base->HasList(id)); }

std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        // Below '1' this wraps to a huge index, which the digit test rejects. Only one digit is
        // read: "%12" is place 1 followed by a literal 2.
        const auto place = static_cast<std::size_t>(next - '1');
        if (pattern[at] == '%' && next >= '1' && next <= '9' && place < values.size()) {
            text += values.begin()[place];
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

std::string TrimmedLabel(std::string_view label) {
    std::string text(label);
    while (!text.empty()) {
        // Colons and blanks go in whatever order they end the text: "Name : " becomes "Name".
        if (text.ends_with(':') || text.ends_with(' ')) {
            text.pop_back();
        } else if (text.ends_with("\xEF\xBC\x9A")) {  // a full-width colon
            text.resize(text.size() - 3);
        } else {
            break;
        }
    }
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace cfg
