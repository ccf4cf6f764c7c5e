#include "numedit/key_filter.h"

#include <algorithm>
#include <string>

#include "numedit/num_text.h"

namespace numedit {
namespace {

bool IsExponentMark(char c) { return c == 'e' || c == 'E'; }

std::string WithoutSelection(std::string_view text, Insertion at) {
    const std::size_t start = std::min(at.start, text.size());
    const std::size_t length = std::min(at.length, text.size() - start);
    std::string rest(text.substr(0, start));
    rest += text.substr(start + length);
    return rest;
}

// The exponent of a "1.0E" text may get a "." of its own, after the one of
// its prefix; anywhere else a "." already there refuses another, so that
// "1.000" typed on never becomes "1.0002.5", which is no number.
bool PointFits(std::string_view text, std::size_t caret) {
    const bool inExponent = text.starts_with(kExponentPrefix) && caret >= kExponentPrefix.size();
    return (inExponent ? text.substr(kExponentPrefix.size()) : text).find('.') == std::string_view::npos;
}

}  // namespace

char32_t TypedAs(char32_t ch) { return ch == U',' ? U'.' : ch; }

bool AcceptsChar(const NumEditForm& form, std::string_view text, std::size_t caret, char32_t ch) {
    ch = TypedAs(ch);
    caret = std::min(caret, text.size());
    // A byte of a multi-byte character is never 'e' or 'E', so the byte before
    // the caret tells whether the character before it is.
    const bool afterExponentMark = caret > 0 && IsExponentMark(text[caret - 1]);
    switch (ch) {
        case kBackspace: return true;
        case U'+': return form.plusAfterExponent && afterExponentMark;
        case U'-':
            if (caret > 0) return afterExponentMark;
            return text.empty() || text.front() != '-';
        case U'.':
            if (form.singlePoint) return text.find('.') == std::string_view::npos && !afterExponentMark;
            return PointFits(text, caret);
        case U'e':
        case U'E':
            if (caret == 0) return false;
            if (caret == 1 && text.front() == '-') return false;
            return text.find_first_of("eE") == std::string_view::npos;
        default: return ch >= U'0' && ch <= U'9';
    }
}

bool AcceptsChar(const NumEditForm& form, std::string_view text, Insertion at, char32_t ch) {
    return AcceptsChar(form, WithoutSelection(text, at), std::min(at.start, text.size()), ch);
}

std::optional<EditedText> InsertAsTyped(const NumEditForm& form, std::string_view text, Insertion at,
                                        std::u32string_view inserted) {
    EditedText edited{WithoutSelection(text, at), std::min(at.start, text.size())};
    bool taken = false;
    for (const char32_t ch : inserted) {
        // A backspace in pasted text is a character, not the key that erases.
        if (ch == kBackspace || !AcceptsChar(form, edited.text, edited.caret, ch)) continue;
        // Every character the filter passes is ASCII.
        edited.text.insert(edited.caret, 1, static_cast<char>(TypedAs(ch)));
        ++edited.caret;
        taken = true;
    }
    if (!taken) return std::nullopt;
    return edited;
}

}  // namespace numedit
