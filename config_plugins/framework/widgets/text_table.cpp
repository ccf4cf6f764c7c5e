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

}  // namespace cfg
