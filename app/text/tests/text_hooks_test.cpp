// The instrument text conversions: the built-in hooks, their bounds at the
// edge of a field, and their replacement by a language library's exports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "text/builtin_text_hooks.h"
#include "text/text_hooks.h"

namespace {

// Two bytes per character in GBK, four in all; the same text takes six bytes in UTF-8.
const std::string kTemperatureGbk = "\xCE\xC2\xB6\xC8";  // 温度

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// Every test leaves the built-in hooks in place.
class TextHooks : public testing::Test {
protected:
    void TearDown() override { app_text::InstallTextHooks(nullptr, nullptr, nullptr); }
};

TEST_F(TextHooks, BuiltinDownToUpConvertsGbkWithoutSeparators) {
    // The bytes 0x1C and 0x1D are left out without ending the text, while a zero byte ends it. In
    // the third case the length of 5 covers four GBK bytes and the separator, so the bytes after
    // it are not read as text. A negative length counts as zero.
    const struct {
        std::string bytes;
        int len;
        std::string display;
    } cases[] = {
        {std::string{'A', '\x1C', '\x1D', 'B'}, 4, "AB"},
        {kTemperatureGbk, 4, "温度"},
        {kTemperatureGbk + "\x1C"
                           "℃",
         5, "温度"},
        {std::string("AB\0CD", 5), 5, "AB"},  // a fixed field padded with zeros
        {"ABCDEF", 3, "ABC"},
        {"ABC", 0, ""},
        {"ABC", -5, ""},
        // A full 256-byte field of double-byte characters is not cut.
        {Repeat(kTemperatureGbk, 64), 256, Repeat("温度", 64)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app_text::FormatStrDown2Up(c.bytes.data(), c.len, "T6"), c.display) << c.display;
    EXPECT_EQ(app_text::FormatStrDown2Up(nullptr, 10, "T6"), "");
}

// Each character needs three bytes of UTF-8 and the text one more for its zero. So 7 bytes hold
// both characters (3 + 3 + 1), 6 and 4 hold only the first, and 3 hold none.
TEST_F(TextHooks, BuiltinDownToUpNeverCutsACharacter) {
    const struct {
        int destSize;
        std::string display;
    } cases[] = {{7, "温度"}, {6, "温"}, {4, "温"}, {3, ""}, {1, ""}};
    for (const auto& c : cases) {
        // One byte larger than the largest size tried, so that dest[c.destSize] still lies inside
        // the array and shows a write past the end.
        char dest[8];
        std::memset(dest, 0x7F, sizeof dest);
        app_text::BuiltinFmtStrDown2Up(kTemperatureGbk.data(), 4, dest, c.destSize, "");
        EXPECT_EQ(std::string(dest), c.display) << c.destSize;
        EXPECT_EQ(dest[c.destSize], '\x7F') << "nothing past " << c.destSize;
    }
}

TEST_F(TextHooks, UpToDownStaysInsideTheField) {
    // Sizes count the closing zero. Two GBK characters need 2 + 2 + 1 = 5 bytes, so a field of 4
    // keeps one character; "A温" needs 4, so a field of 3 keeps only the A.
    const struct {
        std::string text;
        int size;
        std::string bytes;
    } cases[] = {
        {"温度", 5, kTemperatureGbk},
        {"温度", 4, kTemperatureGbk.substr(0, 2)},  // no room for the second one and the zero
        {"A温", 3, "A"},
        {"ABC", 4, "ABC"},
        {"ABCD", 4, "ABC"},
        {"", 2, ""},
    };
    for (const auto& c : cases) {
        char field[8];
        // Filled with a value other than zero, so the zeros found after the text must have been
        // written by the call.
        std::memset(field, 0x7F, sizeof field);
        app_text::FormatStrUp2Down(c.text, 0, field, c.size, "T6");
        EXPECT_EQ(std::string(field), c.bytes) << c.text << " in " << c.size;
        for (int i = static_cast<int>(c.bytes.size()); i < c.size; ++i) EXPECT_EQ(field[i], '\0') << "zeroed " << i;
        EXPECT_EQ(field[c.size], '\x7F') << c.text << ": nothing past " << c.size;
    }
    // With a size of 0 the call returns before it clears the field or reaches the hook.
    char untouched = '\x7F';
    app_text::FormatStrUp2Down("A", 0, &untouched, 0, "T6");
    EXPECT_EQ(untouched, '\x7F');
}

TEST_F(TextHooks, BuiltinHelpFileName) {
    EXPECT_EQ(app_text::HelpDocFileName(), "HelpCN.chm");
    // The name has 10 characters and needs 11 bytes with its zero; a smaller buffer gets a
    // shortened name that is still terminated.
    const struct {
        int size;
        std::string name;
    } cases[] = {{16, "HelpCN.chm"}, {11, "HelpCN.chm"}, {5, "Help"}, {1, ""}};
    for (const auto& c : cases) {
        char dest[17];
        std::memset(dest, 0x7F, sizeof dest);
        EXPECT_EQ(app_text::BuiltinHelpDocFileName(dest, c.size), dest);
        EXPECT_EQ(std::string(dest), c.name) << c.size;
        // With 16 bytes of room the byte at index 11 must be untouched, which shows that the rest
        // of the buffer is not padded.
        EXPECT_EQ(dest[std::min(c.size, 11)], '\x7F') << "never more than 11 bytes, nor past " << c.size;
    }
}

TEST_F(TextHooks, InstalledHooksReplaceTheBuiltinsAndNullRestoresThem) {
    // Lambdas without captures convert to the plain function pointers that the hooks are; one with
    // a capture would not compile here.
    app_text::InstallTextHooks(
        [](const char*, int len, char* dest, int destSize, const char* model) {
            std::snprintf(dest, static_cast<size_t>(destSize), "%s/%d/%d", model, len, destSize);
        },
        [](const char* text, int, char* dest, int destSize, const char*) {
            std::snprintf(dest, static_cast<size_t>(destSize), "<%s>", text);
        },
        nullptr);
    // The 385 is kDisplayTextBufferSize, the room FormatStrDown2Up offers to the hook.
    EXPECT_EQ(app_text::FormatStrDown2Up("AB", 2, "K04"), "K04/2/385");
    char field[6];
    // "<text>" needs 7 bytes with its zero and the field has 6, so the closing bracket is lost.
    app_text::FormatStrUp2Down("text", 0, field, sizeof field, "K04");
    EXPECT_EQ(std::string(field), "<text") << "cut by the hook at the field size";
    EXPECT_EQ(app_text::HelpDocFileName(), "HelpCN.chm") << "a null hook keeps the built-in";

    app_text::InstallTextHooks(nullptr, nullptr, nullptr);
    EXPECT_EQ(app_text::FormatStrDown2Up("AB", 2, "K04"), "AB");
    app_text::FormatStrUp2Down("text", 0, field, sizeof field, "K04");
    EXPECT_EQ(std::string(field), "text");
}

TEST_F(TextHooks, LanguageLibraryExportsAreBoundByName) {
    void* library = dlopen(TEST_LANGUAGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    ASSERT_TRUE(app_text::InstallLanguageLibraryHooks(library));
    // The test library echoes its arguments, so the expected text shows the model, the buffer size
    // and the first two source bytes arriving in their places.
    EXPECT_EQ(app_text::FormatStrDown2Up("ABCD", 2, "T6"), "T6|385|AB");
    char field[32];
    // The length 7 matches neither the text nor the field; it only has to reach the hook
    // unchanged.
    app_text::FormatStrUp2Down("温度", 7, field, sizeof field, "T6");
    EXPECT_EQ(std::string(field), "T6|7|温度");
    EXPECT_EQ(app_text::HelpDocFileName(), "HelpCT.chm");
    // The hooks point into the library, so they must be put back before dlclose; TearDown would
    // come too late.
    app_text::InstallTextHooks(nullptr, nullptr, nullptr);
    dlclose(library);
}

TEST_F(TextHooks, LanguageLibraryWithoutAllThreeExportsIsRefused) {
    EXPECT_FALSE(app_text::InstallLanguageLibraryHooks(nullptr));
    void* library = dlopen(TEST_LANGUAGE_LIBRARY_INCOMPLETE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // The three exports are looked up before a hook is stored, so after a refusal the library can
    // be closed without a reset.
    EXPECT_FALSE(app_text::InstallLanguageLibraryHooks(library));
    EXPECT_EQ(app_text::FormatStrDown2Up("AB", 2, "T6"), "AB") << "no hook of it was installed";
    EXPECT_EQ(app_text::HelpDocFileName(), "HelpCN.chm");
    dlclose(library);
}

}  // namespace
