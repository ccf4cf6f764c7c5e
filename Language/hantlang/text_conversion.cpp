/*
 * Turns instrument bytes into display text and back. The character mapping works on UTF-8, so it
 * follows the decoding and precedes the encoding; a K04 model skips it, and with it the length
 * cap.
 */
#include "text_conversion.h"

#include "char_map.h"
#include "platform/codepage.h"

namespace hantlang {

bool IsK04Model(std::string_view model) { return model.find("K04") != std::string_view::npos; }

std::string StripControlBytes(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const bool last = i + 1 == field.size();
        // The bytes 41 1C 42 1D give 41 42 1D: the last one stays although it is a control byte.
        if (!last && (field[i] == '\x1C' || field[i] == '\x1D')) continue;
        text += field[i];
    }
    // Without a zero byte find gives npos, and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

std::string DisplayText(std::string_view field, std::string_view model) {
    const std::string utf8 = platform::GbkToUtf8(StripControlBytes(field));
    if (IsK04Model(model)) return utf8;
    return MapText(utf8, Script::Traditional, kMappedCharacters);
}

std::string InstrumentText(std::string_view display, std::string_view model) {
    if (IsK04Model(model)) return platform::Utf8ToGbk(display);
    return platform::Utf8ToGbk(MapText(display, Script::Simplified, kMappedCharacters));
}

}  // namespace hantlang
