#pragma once
// The K04 family's text tables, one per language build; the compact models
// carry the K04T77x builds' texts.
#include <initializer_list>
#include <span>
#include <vector>

#include "text_table.h"

namespace k04 {

// One table from the page families' parts (input and record, math).
struct JoinedTexts {
    JoinedTexts(std::initializer_list<std::span<const cfg::TextEntry>> textParts,
                std::initializer_list<std::span<const cfg::ListEntry>> listParts) {
        for (const auto part : textParts) texts.insert(texts.end(), part.begin(), part.end());
        for (const auto part : listParts) lists.insert(lists.end(), part.begin(), part.end());
    }
    std::vector<cfg::TextEntry> texts;
    std::vector<cfg::ListEntry> lists;
};

const cfg::TextTable& EnglishTexts();
const cfg::TextTable& ChineseTexts();

}  // namespace k04
