// Hantlang's three text functions, called in the library the program loads:
// byte strings through both directions (expected bytes taken from iconv's
// GBK and OpenCC's character table, not from this code), the control-byte
// rule, the character caps and the caller's room, cut at whole characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hantlang_library.h"

namespace hantlang_test {
namespace {

constexpr char kGuard = '\x5A';
constexpr int kGuardBytes = 8;

class HantlangConversion : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library.Complete()) << kLibraryPath << ": " << dlerror(); }

    // The display text the library writes for `len` bytes of `field` into
    // `destSize` bytes; checks that it is terminated inside them and that
    // nothing past them was touched.
    std::string Down2Up(const std::string& field, int len, const char* model, int destSize = 385) {
        std::string dest(static_cast<size_t>(destSize + kGuardBytes), kGuard);
        library.down2Up(field.data(), len, dest.data(), destSize, model);
        return Written(dest, destSize);
    }

    std::string Up2Down(const std::string& text, const char* model, int destSize = 256) {
        std::string dest(static_cast<size_t>(destSize + kGuardBytes), kGuard);
        library.up2Down(text.c_str(), 0, dest.data(), destSize, model);
        return Written(dest, destSize);
    }

    static std::string Written(const std::string& dest, int destSize) {
        EXPECT_EQ(dest.substr(static_cast<size_t>(destSize)), std::string(kGuardBytes, kGuard))
            << "written past the room of " << destSize;
        const size_t end = dest.find('\0');
        EXPECT_LT(end, static_cast<size_t>(destSize)) << "not terminated inside " << destSize;
        return dest.substr(0, end);
    }

    HantlangLibrary library;
};

TEST_F(HantlangConversion, InstrumentTextsBecomeTraditionalDisplayTexts) {
    struct Case {
        const char* what;
        std::string field;  // bytes as the instrument keeps them
        const char* model;
        std::string display;  // UTF-8
    } cases[] = {
        {"温度 read as 溫度", Hex("ce c2 b6 c8"), "T6BS", Hex("e6 ba ab e5 ba a6")},
        {"a K04 model keeps 温度", Hex("ce c2 b6 c8"), "K04T77x", Hex("e6 b8 a9 e5 ba a6")},
        {"K04 anywhere in the model", Hex("ce c2 b6 c8"), "XK04", Hex("e6 b8 a9 e5 ba a6")},
        {"the model is read case by case", Hex("ce c2 b6 c8"), "k04t77x", Hex("e6 ba ab e5 ba a6")},
        {"no model", Hex("ce c2 b6 c8"), nullptr, Hex("e6 ba ab e5 ba a6")},
        {"后台: the first of 後/后 and of 臺/檯/颱/台", Hex("ba f3 cc a8"), "", Hex("e5 be 8c e8 87 ba")},
        {"a Traditional character in GBK stays", Hex("e1 e1"), "", Hex("e5 be 8c")},
        {"ASCII as it is", "T1 %s (mA)", "", "T1 %s (mA)"},
        {"the text ends at the first zero", Hex("41 00 42 43"), "", "A"},
        {"zero padding of a fixed field", Hex("ce c2 00 00 00 00"), "", Hex("e6 ba ab")},
        {"a byte that is no GBK", Hex("41 ff 42"), "", Hex("41 ef bf bd 42")},
        {"a lead byte cut off at the end", Hex("41 ce"), "", Hex("41 ef bf bd")},
        {"empty", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHex(Down2Up(c.field, static_cast<int>(c.field.size()), c.model)), ToHex(c.display)) << c.what;
    }
    EXPECT_EQ(Down2Up("AB", -1, ""), "") << "a negative length is no text";
    EXPECT_EQ(Down2Up("AB", 1, ""), "A") << "only `len` bytes are read";
}

TEST_F(HantlangConversion, ControlBytesAreRemovedExceptTheFieldsLastByte) {
    struct Case {
        std::string field;
        std::string display;
    } cases[] = {
        {Hex("41 1c 1c 42 1d"), Hex("41 42 1d")},  // both 0x1C removed, the trailing 0x1D kept
        {Hex("1c"), Hex("1c")},                    // length 1: nothing is removed
        {Hex("1d 1c 41 1d 42"), Hex("41 42")},
        {Hex("41 1c 00 1d"), Hex("41")},  // the last byte lies behind the zero
        {Hex("1c 1d 1c"), Hex("1c")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHex(Down2Up(c.field, static_cast<int>(c.field.size()), "")), ToHex(c.display)) << ToHex(c.field);
        EXPECT_EQ(ToHex(Down2Up(c.field, static_cast<int>(c.field.size()), "K04T77x")),
                  ToHex(Down2Up(c.field, static_cast<int>(c.field.size()), "")))
            << "the rule holds for K04 models too: " << ToHex(c.field);
    }
    // Removed before the code page is read: the two halves of 温 meet again.
    EXPECT_EQ(ToHex(Down2Up(Hex("ce 1d c2 b6 c8"), 5, "")), "e6 ba ab e5 ba a6");
    EXPECT_EQ(ToHex(Down2Up(Hex("ce 1d c2 b6 c8"), 5, "K04T77x")), "e6 b8 a9 e5 ba a6");
}

TEST_F(HantlangConversion, DisplayTextsBecomeSimplifiedInstrumentTexts) {
    struct Case {
        const char* what;
        std::string display;  // UTF-8
        const char* model;
        std::string field;  // GBK bytes
    } cases[] = {
        {"溫度 stored as 温度", Hex("e6 ba ab e5 ba a6"), "T6BS", Hex("ce c2 b6 c8")},
        {"a K04 model stores 溫度 as it is", Hex("e6 ba ab e5 ba a6"), "K04T77x", Hex("9c d8 b6 c8")},
        {"後臺 stored as 后台", Hex("e5 be 8c e8 87 ba"), "", Hex("ba f3 cc a8")},
        {"Simplified text stays", Hex("e6 b8 a9 e5 ba a6"), "", Hex("ce c2 b6 c8")},
        {"ASCII as it is", "T1 %s (mA)", "", "T1 %s (mA)"},
        {"a character GBK lacks becomes ?", Hex("f0 9f 98 80 41"), "", "?A"},
        {"a byte that is no UTF-8 becomes ?", Hex("41 ff 42"), "", "A?B"},
        {"empty", "", nullptr, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ToHex(Up2Down(c.display, c.model)), ToHex(c.field)) << c.what;
}

TEST_F(HantlangConversion, MappingKeepsSixtyThreeCharactersAndK04TextsStayWhole) {
    std::string seventy;  // 70 × 温 in GBK
    for (int i = 0; i < 70; ++i) seventy += Hex("ce c2");
    std::string mapped63, whole70;
    for (int i = 0; i < 63; ++i) mapped63 += Hex("e6 ba ab");  // 溫
    for (int i = 0; i < 70; ++i) whole70 += Hex("e6 b8 a9");   // 温
    EXPECT_EQ(Down2Up(seventy, 140, ""), mapped63);
    EXPECT_EQ(Down2Up(seventy, 140, "K04T77x"), whole70);

    std::string traditional70, k04Field;
    for (int i = 0; i < 70; ++i) {
        traditional70 += Hex("e6 ba ab");  // 溫
        k04Field += Hex("9c d8");          // 溫 in GBK
    }
    EXPECT_EQ(Up2Down(traditional70, ""), seventy.substr(0, 126));
    EXPECT_EQ(Up2Down(traditional70, "K04T77x"), k04Field);
}

TEST_F(HantlangConversion, TextsAreCutAtWholeCharactersToTheCallersRoom) {
    const std::string field = Hex("ce c2 b6 c8 bc c6");  // 温度计, mapped 溫度計: 9 bytes of UTF-8
    struct DisplayCase {
        int destSize;
        std::string display;
    } displays[] = {
        {10, Hex("e6 ba ab e5 ba a6 e8 a8 88")},  // exactly with its zero
        {9, Hex("e6 ba ab e5 ba a6")},            // one short: the last character goes whole
        {7, Hex("e6 ba ab e5 ba a6")},           {6, Hex("e6 ba ab")}, {3, ""}, {1, ""},
    };
    for (const DisplayCase& c : displays) {
        EXPECT_EQ(ToHex(Down2Up(field, 6, "", c.destSize)), ToHex(c.display)) << "room " << c.destSize;
    }

    const std::string display = Hex("e6 ba ab e5 ba a6");  // 溫度
    struct FieldCase {
        int destSize;
        std::string field;
    } fields[] = {
        {5, Hex("ce c2 b6 c8")},  // exactly with its zero
        {4, Hex("ce c2")},        // never half a character
        {3, Hex("ce c2")},       {2, ""}, {1, ""},
    };
    for (const FieldCase& c : fields) EXPECT_EQ(ToHex(Up2Down(display, "", c.destSize)), ToHex(c.field)) << c.destSize;

    char untouched = kGuard;
    library.down2Up(field.data(), 6, &untouched, 0, "");
    library.up2Down(display.c_str(), 0, &untouched, 0, "");
    EXPECT_EQ(untouched, kGuard) << "no room: nothing is written";
}

TEST_F(HantlangConversion, HelpFileNameIsAlwaysTerminatedInsideTheRoom) {
    struct Case {
        int size;
        std::string written;
    } cases[] = {
        {260, "HelpCT.chm"}, {11, "HelpCT.chm"}, {10, "HelpCT.ch"}, {4, "Hel"}, {1, ""},
    };
    for (const Case& c : cases) {
        std::string dest(static_cast<size_t>(c.size + kGuardBytes), kGuard);
        EXPECT_EQ(library.helpDocFileName(dest.data(), c.size), dest.data());
        EXPECT_EQ(Written(dest, c.size), c.written) << c.size;
        EXPECT_EQ(dest.substr(c.written.size() + 1, 1), std::string(1, kGuard))
            << "only the name and its zero are written";
    }
    char untouched = kGuard;
    EXPECT_EQ(library.helpDocFileName(&untouched, 0), &untouched);
    EXPECT_EQ(untouched, kGuard);
}

}  // namespace
}  // namespace hantlang_test
