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

}  // namespace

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
