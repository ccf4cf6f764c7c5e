/*
 * Looks up a plug-in's messages and lists by numeric id and puts values into a message's numbered
 * places. The lookups scan from the front, so the first entry with an id wins, and an unknown id
 * gives an empty view. Since a stored text or list may be empty too, HasText and HasList are what
 * tell absent from empty.
 */
#include "text_table.h"

#include <algorithm>

namespace cfg {

std::string_view TextTable::Text(int id) const {
    const auto found = std::find_if(texts.begin(), texts.end(), [id](const TextEntry& e) { return e.id == id; });
    return found == texts.end() ? std::string_view{} : found->text;
}

std::span<const std::string_view> TextTable::List(int id) const {
    const auto found = std::find_if(lists.begin(), lists.end(), [id](const ListEntry& e) { return e.id == id; });
    return found == lists.end() ? std::span<const std::string_view>{} : found->items;
}

bool TextTable::HasText(int id) const {
    return std::any_of(texts.begin(), texts.end(), [id](const TextEntry& e) { return e.id == id; });
}

bool TextTable::HasList(int id) const {
    return std::any_of(lists.begin(), lists.end(), [id](const ListEntry& e) { return e.id == id; });
}

std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        // "%1" gives place 0. A character below '1' wraps to a huge index, which the range test on
        // next keeps from being used.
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

}  // namespace cfg
