// The keystroke filter of every form, as one table of typed characters.
#include <gtest/gtest.h>

#include <string>

#include "numedit/key_filter.h"

using numedit::AcceptsChar;
using numedit::NumEditForm;

namespace {

const NumEditForm kEnglishExponentForm = numedit::ExponentForm(numedit::MessageLanguage::English);

std::string Describe(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return std::string(1, static_cast<char>(ch));
    return "U+" + std::to_string(static_cast<unsigned>(ch));
}

}  // namespace

TEST(KeyFilter, AcceptsWhatANumberOrExponentTextMayHold) {
    const NumEditForm& normal = numedit::kDefaultForm;
    const NumEditForm& single = numedit::kSinglePointForm;
    const NumEditForm& fixed = numedit::kFixedMessageForm;
    struct Case {
        const NumEditForm* form;
        const char* text;
        std::size_t caret;
        char32_t ch;
        bool accepted;
    } cases[] = {
        // 1. backspace always passes
        {&normal, "", 0, numedit::kBackspace, true},
        {&normal, "-5", 2, numedit::kBackspace, true},
        {&single, "1.5", 1, numedit::kBackspace, true},
        // 2. digits anywhere
        {&normal, "", 0, U'7', true},
        {&normal, "-5", 1, U'0', true},
        {&normal, "1.0E+", 5, U'9', true},
        // 3. "+" only right after e or E
        {&normal, "1.5e", 4, U'+', true},
        {&normal, "1.0E", 4, U'+', true},
        {&normal, "1e5", 2, U'+', true},
        {&normal, "15", 2, U'+', false},
        {&normal, "", 0, U'+', false},
        {&normal, "1e5", 3, U'+', false},
        // 4. "-" at the start once, elsewhere only after e or E
        {&normal, "5", 0, U'-', true},
        {&normal, "-5", 0, U'-', false},
        {&normal, "", 0, U'-', true},
        {&normal, "1.5e", 4, U'-', true},
        {&normal, "1.0E", 4, U'-', true},
        {&normal, "12", 2, U'-', false},
        {&normal, "12", 1, U'-', false},
        // 5. "." once, but a "1.0E" text's exponent may get its own
        {&normal, "", 0, U'.', true},
        {&normal, "12", 2, U'.', true},
        {&normal, "12.5", 4, U'.', false},
        {&normal, "12.5", 1, U'.', false},
        {&normal, "1.0E+2", 6, U'.', true},
        {&normal, "1.0E+2.5", 8, U'.', false},
        {&normal, "-1.5", 4, U'.', false},
        // only a "1.0E" text's exponent: "1.000" typed on stays one number
        {&normal, "1.5", 3, U'.', false},
        {&normal, "1.0002", 6, U'.', false},
        {&normal, "1.0E+2", 2, U'.', false},
        {&normal, "1.0E", 4, U'.', true},
        {&normal, "15e3", 4, U'.', true},
        // 6. one e or E, never first nor right after a leading "-"
        {&normal, "1.5", 3, U'e', true},
        {&normal, "1.5e3", 5, U'e', false},
        {&normal, "1.5E3", 5, U'e', false},
        {&normal, "1.5e3", 5, U'E', false},
        {&normal, "12", 2, U'E', true},
        {&normal, "15", 0, U'e', false},
        {&normal, "", 0, U'E', false},
        {&normal, "-5", 1, U'e', false},
        {&normal, "5", 1, U'e', true},
        {&normal, "-5", 2, U'e', true},
        // everything else is swallowed, control characters included
        {&normal, "12", 2, U'x', false},
        {&normal, "12", 2, U' ', false},
        // "," stands for "." (a decimal comma), under the same rules
        {&normal, "2", 1, U',', true},
        {&normal, "", 0, U',', true},
        {&normal, "12.5", 4, U',', false},
        {&normal, "1.0E+2", 6, U',', true},
        {&single, "1e", 2, U',', false},
        {&single, "15", 2, U',', true},
        {&normal, "12", 2, U'\x16', false},  // Ctrl+V as a character
        {&normal, "12", 2, U'\x03', false},
        {&normal, "12", 2, U'\r', false},
        {&normal, "12", 2, U'\x7F', false},
        {&normal, "12", 2, U'１', false},  // a full-width digit
        {&normal, "12", 2, U'℃', false},
        // a caret past the end counts as at the end
        {&normal, "1.5e", 99, U'-', true},
        // the exponent form filters as the main form
        {&kEnglishExponentForm, "1.0E+2", 6, U'.', true},
        {&kEnglishExponentForm, "1.0E", 4, U'+', true},
        // single-point form: no "+", one "." at all, none right after e or E
        {&single, "1.5e", 4, U'+', false},
        {&single, "1.0E+2", 6, U'.', false},
        {&single, "1.5", 3, U'.', false},
        {&single, "", 0, U'.', true},
        {&single, "15", 2, U'.', true},
        {&single, "1e", 2, U'.', false},
        {&single, "1e5", 3, U'.', true},
        {&single, "1.5e", 4, U'-', true},
        {&single, "-5", 0, U'-', false},
        // fixed-message form: the single-point rules
        {&fixed, "1.5e", 4, U'+', false},
        {&fixed, "1.0E+2", 6, U'.', false},
        {&fixed, "1E", 2, U'.', false},
        {&fixed, "15", 2, U'.', true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AcceptsChar(*c.form, c.text, c.caret, c.ch), c.accepted)
            << "'" << Describe(c.ch) << "' into \"" << c.text << "\" at " << c.caret
            << (c.form == &single  ? " (single-point form)"
                : c.form == &fixed ? " (fixed-message form)"
                                   : "");
    }
}

TEST(KeyFilter, ACommaStandsForTheDecimalPoint) {
    EXPECT_EQ(numedit::TypedAs(U','), U'.');
    for (char32_t same : {U'.', U'5', U'e', U'-', U'x', U'，'}) EXPECT_EQ(numedit::TypedAs(same), same);
}

// A character typed over a selection is judged against the text as it will be
// once the selection is replaced.
TEST(KeyFilter, JudgesATypedCharacterAsItReplacesTheSelection) {
    const NumEditForm& normal = numedit::kDefaultForm;
    struct Case {
        const char* text;
        numedit::Insertion at;
        char32_t ch;
        bool accepted;
    } cases[] = {
        {"50", {0, 2}, U'-', true},                                  // the whole text selected (Tab, Ctrl+A)
        {"-50", {0, 3}, U'-', true},                                 // a leading minus selected with the rest
        {"-50", {1, 2}, U'-', false},                                // the minus stays before the selection
        {"-50", {0, 1}, U'-', true},                                 // the minus itself selected
        {"1e5", {1, 2}, U'-', false},                                // the e goes with the selection
        {"1e5", {2, 1}, U'-', true},                                 // right after the e that stays
        {"12.5", {2, 2}, U'.', true},                                // the point goes with the selection
        {"12.5", {3, 1}, U'.', false},                               // another point stays
        {"1e5", {1, 2}, U'e', true},                                 // the e goes with the selection
        {"-5", {1, 1}, U'e', false},                                 // right after a leading minus
        {"25", {0, 2}, U'e', false},                                 // an e never starts the text
        {"25", {0, 0}, U'-', true},                                  // no selection: the caret
        {"25", {1, 0}, U'-', false},   {"25", {1, 9}, U'-', false},  // a selection past the end ends there
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptsChar(normal, c.text, c.at, c.ch), c.accepted)
            << "'" << Describe(c.ch) << "' over " << c.at.length << " bytes at " << c.at.start << " of \"" << c.text
            << "\"";
    }
}

// Pasted or dropped text goes in as if typed there, character by character.
TEST(KeyFilter, InsertsPastedTextAsIfTyped) {
    const NumEditForm& normal = numedit::kDefaultForm;
    const NumEditForm& single = numedit::kSinglePointForm;
    struct Case {
        const NumEditForm* form;
        const char* text;
        numedit::Insertion at;
        std::u32string pasted;
        const char* result;  // nullptr: nothing taken, the text stays
        std::size_t caret;
    } cases[] = {
        {&normal, "", {0, 0}, U"2,5", "2.5", 3},              // a decimal comma
        {&normal, "", {0, 0}, U"-1,5e-3", "-1.5e-3", 7},      // sign, comma, exponent
        {&normal, "12", {0, 2}, U"-1,5e-3", "-1.5e-3", 7},    // over the whole text
        {&normal, "7", {1, 0}, U"2,5", "72.5", 4},            // at the caret
        {&normal, "12.5", {4, 0}, U",25", "12.525", 6},       // a second mark is refused like a second point
        {&normal, "", {0, 0}, U" 2 500,75\n", "2500.75", 7},  // spaces and line ends swallowed
        {&normal, "", {0, 0}, U"1e+5", "1e+5", 4},
        {&single, "", {0, 0}, U"1e+5", "1e5", 3},  // the single-point form has no "+"
        {&normal, "5", {0, 0}, U"--", "-5", 1},    // one leading minus
        {&normal, "", {0, 0}, U"\b7", "7", 1},     // a backspace in pasted text erases nothing
        {&normal, "", {0, 0}, U"２,５", ".", 1},   // full-width digits are no digits
        {&normal, "12", {0, 2}, U"abc", nullptr, 0},
        {&normal, "12", {1, 0}, U"", nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto edited = numedit::InsertAsTyped(*c.form, c.text, c.at, c.pasted);
        ASSERT_EQ(edited.has_value(), c.result != nullptr) << c.text;
        if (!edited) continue;
        EXPECT_EQ(edited->text, c.result) << c.text;
        EXPECT_EQ(edited->caret, c.caret) << c.text;
    }
}
