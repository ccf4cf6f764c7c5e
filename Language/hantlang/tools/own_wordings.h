#pragma once
// Where Hantlang words the program's texts otherwise than OpenCC's phrase
// conversion of the Simplified text: a few whole texts, each keyed as the
// program's table keys it, and a few words taken in Taiwan's usage in every
// other text. Each is listed, with its reason, in the test that compares the
// library's texts with OpenCC's conversion.
#include <span>
#include <string>
#include <utility>

#include "language_exports.h"

namespace hantlang {

// Words of the phrase conversion and the word Hantlang says instead: export
// and import as the library's own export message says them (匯出), so that
// no window says both 匯出 and 導出.
inline std::span<const std::pair<const char*, const char*>> TaiwanWords() {
    static constexpr std::pair<const char*, const char*> kWords[] = {{"導出", "匯出"}, {"導入", "匯入"}};
    return kWords;
}

// The text with every word of TaiwanWords() replaced.
inline std::string WithTaiwanWords(std::string text) {
    for (const auto& [converted, taiwan] : TaiwanWords()) {
        const std::string from = converted;
        const std::string to = taiwan;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

inline std::span<const TavericResourceEntry> OwnWordings() {
    static constexpr TavericResourceEntry kWordings[] = {
        // The library's documented wording of the export's completion message.
        {.kind = kTavericResourceString, .dialog = 0, .id = 2236, .text = "Excel匯出完成"},
    };
    return kWordings;
}

}  // namespace hantlang
