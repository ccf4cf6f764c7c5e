// Reading profile files: defaults, case, quotes, comments, blanks and lenient integers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_bytes.h"
#include "platform/profile.h"
#include "temp_folder.h"

namespace {

using platform::ProfileReadInt;
using platform::ProfileReadString;
using platform_tests::WriteBytes;

// Decoys stand beside the real entries. [comm] repeats [Comm] in another case, so that Port=COM9
// and OnlyInSecond show whether a later section of the same name is looked into. Over and Under
// lie one past the ends of the int range.
const char* const kSample =
    "; settings of the recorder\n"
    "[Comm]\n"
    "Port = COM3\n"
    "Baud=9600\n"
    "\tSpaced   =   a value  with inner  blanks  \t\n"
    "Name = \"  Line 1  \"\n"
    "EmptyQuotes=\"\"\n"
    "HalfQuoted=\"abc\n"
    "InnerQuotes=a \"b\" c\n"
    "Empty=\n"
    "Equals=a=b\n"
    "NoEqualsSign\n"
    ";Commented=1\n"
    "   ; Indented=2\n"
    "Twice=first\n"
    "TWICE=second\n"
    "\n"
    "[  Display  ]\n"
    "Title=温度记录仪\n"
    "[comm]\n"
    "Port=COM9\n"
    "OnlyInSecond=1\n"
    "[Numbers]\n"
    "Plain=42\n"
    "Trailing=12abc\n"
    "Negative=-7\n"
    "Plus=+5\n"
    "Letters=abc\n"
    "QuotedBlanks=\"  42\"\n"
    "SignOnly=-\n"
    "Blank=\n"
    "Max=2147483647\n"
    "Min=-2147483648\n"
    "Over=2147483648\n"
    "Under=-2147483649\n"
    "Huge=99999999999999999999999\n"
    "Hex=0x1F\n"
    "Decimal=3.9\n";

class ProfileRead : public testing::Test {
protected:
    void SetUp() override { WriteBytes(file_, kSample); }

    // Must stay declared before file_: members are initialized in the order of declaration, and
    // file_ is built from this folder's path.
    testing_support::TempFolder folder_;
    const std::string file_ = folder_.path() + "/settings.ini";
};

TEST_F(ProfileRead, Strings) {
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // The default "(default)" tells a key that was not found from one with an empty value: Empty=
    // gives "", while the line without an equals sign gives the default. Quotes come off only as a
    // pair around the whole value, so HalfQuoted and InnerQuotes keep theirs.
    const Case cases[] = {
        {"Comm", "Port", "COM3"},
        {"COMM", "port", "COM3"},  // names compare without regard to case
        {" Comm ", " Port ", "COM3"},
        {"Comm", "Baud", "9600"},
        {"Comm", "Spaced", "a value  with inner  blanks"},
        {"Comm", "Name", "  Line 1  "},  // quotes keep the blanks inside
        {"Comm", "EmptyQuotes", ""},
        {"Comm", "HalfQuoted", "\"abc"},
        {"Comm", "InnerQuotes", "a \"b\" c"},
        {"Comm", "Empty", ""},
        {"Comm", "Equals", "a=b"},
        {"Comm", "NoEqualsSign", "(default)"},
        {"Comm", "Commented", "(default)"},
        {"Comm", ";Commented", "(default)"},
        {"Comm", "Indented", "(default)"},
        {"Comm", "Twice", "first"},             // the first key wins
        {"Comm", "OnlyInSecond", "(default)"},  // only the first section counts
        {"Display", "Title", "温度记录仪"},
        {"display", "TITLE", "温度记录仪"},
        {"Comm", "Title", "(default)"},
        {"Missing", "Port", "(default)"},
        {"Comm", "Missing", "(default)"},
        {"Numbers", "Port", "(default)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ProfileReadString(file_, c.section, c.key, "(default)"), c.expected);
    }
}

TEST_F(ProfileRead, IntegersAreReadLeniently) {
    struct Case {
        const char* key;
        int expected;
    };
    // Digits count up to the first other character: 12abc gives 12, 0x1F gives 0 and 3.9 gives 3.
    // Without a digit, or past the int range, the default -1 comes back rather than a clamped
    // number. QuotedBlanks loses its quotes first and then its leading blanks. Min is written as a
    // subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {"Plain", 42},        {"Trailing", 12}, {"Negative", -7}, {"Plus", 5},         {"Letters", -1},
        {"QuotedBlanks", 42}, {"SignOnly", -1}, {"Blank", -1},    {"Max", 2147483647}, {"Min", -2147483647 - 1},
        {"Over", -1},         {"Under", -1},    {"Huge", -1},     {"Hex", 0},          {"Decimal", 3},
        {"Missing", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ProfileReadInt(file_, "Numbers", c.key, -1), c.expected);
    }
    EXPECT_EQ(ProfileReadInt(file_, "Comm", "Baud", 0), 9600);
    EXPECT_EQ(ProfileReadInt(file_, "Missing", "Plain", 7), 7);
}

TEST_F(ProfileRead, MissingFileGivesTheDefault) {
    const std::string missing = folder_.path() + "/missing.ini";
    EXPECT_EQ(ProfileReadString(missing, "Comm", "Port", "COM1"), "COM1");
    EXPECT_EQ(ProfileReadInt(missing, "Comm", "Baud", 19200), 19200);
    // Here the folder is missing too, which must make no difference to the caller.
    EXPECT_EQ(ProfileReadString(folder_.path() + "/no-folder/x.ini", "Comm", "Port", "COM1"), "COM1");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(ProfileRead, FolderInsteadOfFileGivesTheDefault) {
    // On Linux a folder can be opened for reading and fail only at the read itself, so this is
    // another failure than a missing file.
    EXPECT_EQ(ProfileReadString(folder_.path(), "Comm", "Port", "COM1"), "COM1");
}

TEST_F(ProfileRead, BomAndCrLfLineEnds) {
    // A BOM taken as text would hide the first header, and a carriage return left on the line
    // would end up in the value. The last line has no line end and must still be read.
    WriteBytes(file_, "\xEF\xBB\xBF[Comm]\r\nPort=COM3\r\nBaud = 9600 \r\n\r\n[Next]\r\nPort=COM4");
    EXPECT_EQ(ProfileReadString(file_, "Comm", "Port", ""), "COM3");
    EXPECT_EQ(ProfileReadInt(file_, "Comm", "Baud", 0), 9600);
    EXPECT_EQ(ProfileReadString(file_, "Next", "Port", ""), "COM4");
}

TEST_F(ProfileRead, BomOnlyAtTheStart) {
    // A BOM elsewhere is part of the text: this section's name is not "Comm".
    WriteBytes(file_, "\n\xEF\xBB\xBF[Comm]\nPort=COM3\n");
    EXPECT_EQ(ProfileReadString(file_, "Comm", "Port", "none"), "none");
}

TEST_F(ProfileRead, EntriesBeforeAnySectionAreIgnored) {
    WriteBytes(file_, "Port=COM1\n[Comm]\nBaud=9600\n");
    // An empty section name does not reach the entries above the first header either.
    EXPECT_EQ(ProfileReadString(file_, "", "Port", "none"), "none");
    EXPECT_EQ(ProfileReadString(file_, "Comm", "Port", "none"), "none");
}

}  // namespace
