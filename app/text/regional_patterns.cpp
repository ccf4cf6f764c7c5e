/*
 * Translates date and time formats between notations, reading each text once from left to right.
 * Windows patterns pass through Convert, which takes a rule for dates or for times and yields a
 * strftime format. A strftime format passes through BoxFormatFromStrftime, which looks up each
 * conversion with BoxToken and puts the text between them in apostrophes. MakeFileSafe stands
 * apart and cleans text that is already formatted. Nothing here keeps state between calls.
 */
#include "text/regional_patterns.h"

namespace app_text {
namespace {

// The strftime conversion for a run of `length` copies of `letter`, or null
// when the letter is no token of the pattern kind.
using TokenRule = const char* (*)(char letter, size_t length);

const char* DateToken(char letter, size_t length) {
    switch (letter) {
        case 'y': return length >= 3 ? "%Y" : "%y";
        case 'M': return length >= 4 ? "%B" : length == 3 ? "%b" : "%m";
        case 'd': return length >= 4 ? "%A" : length == 3 ? "%a" : "%d";
        default: return nullptr;
    }
}

// The length is not read, so "h" and "hh" both give the padded "%I"; the parameter is there to fit
// TokenRule.
const char* TimeToken(char letter, size_t /*length*/) {
    switch (letter) {
        case 't': return "%p";
        case 'H': return "%H";
        case 'h': return "%I";
        case 'm': return "%M";
        case 's': return "%S";
        default: return nullptr;
    }
}

// A run that the rule knows is consumed whole, and anything else is copied one byte at a time:
// "yyyy/M/d" becomes "%Y/%m/%d". The bytes of a multi-byte UTF-8 character match no token and so
// pass unchanged.
std::string Convert(std::string_view pattern, TokenRule rule) {
    std::string format;
    for (size_t i = 0; i < pattern.size();) {
        const char letter = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
        if (const char* token = rule(letter, run)) {
            format += token;
            i += run;
            continue;
        }
        format += letter == '%' ? "%%" : std::string(1, letter);
        ++i;
    }
    return format;
}

// The box pattern of one strftime conversion; `unpadded` for glibc's "%-".
const char* BoxToken(char conversion, bool unpadded) {
    switch (conversion) {
        case 'Y': return "yyyy";
        case 'y': return "yy";
        case 'm': return unpadded ? "M" : "MM";
        case 'd': return unpadded ? "d" : "dd";
        case 'e': return "d";
        case 'b':
        case 'h': return "MMM";
        case 'B': return "MMMM";
        case 'a': return "ddd";
        case 'A': return "dddd";
        case 'H': return unpadded ? "H" : "HH";
        case 'k': return "H";
        case 'I': return unpadded ? "h" : "hh";
        case 'l': return "h";
        case 'M': return unpadded ? "m" : "mm";
        case 'S': return unpadded ? "s" : "ss";
        case 'p': return "AP";
        // The combined conversions bring their own quoted separators. They begin and end with a
        // pattern letter, as the others do, so their apostrophes never touch those of a
        // neighbouring literal.
        case 'D': return "MM'/'dd'/'yy";
        case 'F': return "yyyy'-'MM'-'dd";
        case 'T': return "HH':'mm':'ss";
        case 'R': return "HH':'mm";
        case 'r': return "hh':'mm':'ss' 'AP";
        default: return nullptr;
    }
}

}  // namespace

std::optional<std::string> BoxFormatFromStrftime(std::string_view format) {
    std::string box;
    std::string literal;
    // Literal text is collected and quoted in one piece, because two quoted pieces side by side
    // would read as a doubled apostrophe, which stands for a real one. "o'clock" comes out as
    // 'o''clock'.
    const auto endLiteral = [&] {
        if (literal.empty()) return;
        box += '\'';
        for (const char c : literal) box += c == '\'' ? std::string("''") : std::string(1, c);
        box += '\'';
        literal.clear();
    };
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            literal += format[i];
            continue;
        }
        if (++i == format.size()) return std::nullopt;
        const bool unpadded = format[i] == '-';
        if (unpadded && ++i == format.size()) return std::nullopt;
        // The locale's alternative forms (%Ey, %Od): the plain ones stand in.
        if ((format[i] == 'E' || format[i] == 'O') && ++i == format.size()) return std::nullopt;
        const char conversion = format[i];
        // These stand for plain characters and join the pending literal, so "%H%%-%M" gives
        // HH'%-'mm.
        if (conversion == '%' || conversion == 'n' || conversion == 't') {
            literal += conversion == '%' ? '%' : conversion == 'n' ? '\n' : '\t';
            continue;
        }
        const char* token = BoxToken(conversion, unpadded);
        // One unknown conversion gives up the whole format, so a caller never gets half a pattern.
        if (token == nullptr) return std::nullopt;
        // The pending literal must go out before the token to keep the order: "%d.%m.%Y" gives
        // dd'.'MM'.'yyyy.
        endLiteral();
        box += token;
    }
    endLiteral();
    return box;
}

std::string StrftimeFromDatePattern(std::string_view pattern) { return Convert(pattern, DateToken); }

std::string StrftimeFromTimePattern(std::string_view pattern) { return Convert(pattern, TimeToken); }

std::string MakeFileSafe(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        switch (c) {
            case '/':
            case ':': c = '-'; break;
            case '\\':
            case '*':
            case '?':
            case '<':
            case '>':
            case '|':
            case '"':
            case '^': c = ' '; break;
            default: break;
        }
    }
    return safe;
}

}  // namespace app_text
