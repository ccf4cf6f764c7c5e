#pragma once
// The few program texts Hantlang words itself instead of taking OpenCC's
// phrase conversion of the Simplified text: each keyed as the program's table
// keys it. Every one is listed, with its reason, in the test that compares the
// library's texts with OpenCC's conversion.
#include <span>

#include "language_exports.h"

namespace hantlang {

inline std::span<const TavericResourceEntry> OwnWordings() {
    static constexpr TavericResourceEntry kWordings[] = {
        // The library's documented wording of the export's completion message.
        {.kind = kTavericResourceString, .dialog = 0, .id = 2236, .text = "Excel匯出完成"},
    };
    return kWordings;
}

}  // namespace hantlang
