// Writing profile files: where keys and sections go, what is kept byte for byte,
// atomic replacement and failures; python3's configparser reads the results.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>

#include "file_bytes.h"
#include "file_size_limit.h"
#include "platform/profile.h"
#include "python_ini.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::ProfileReadInt;
using platform::ProfileReadString;
using platform::ProfileWriteInt;
using platform::ProfileWriteString;
using platform_tests::IniContent;
using platform_tests::ReadBytes;
using platform_tests::ReadWithPython;
using platform_tests::WriteBytes;
using platform_tests::WriteWithPython;

// Tests start from an empty temporary folder in which the settings file does not exist yet. Most
// results are compared as whole files, so that a change to a line nobody asked for shows up too.
class ProfileWrite : public testing::Test {
protected:
    // The names in the test folder, to see that no temporary file is left.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path())) names.push_back(entry.path().filename());
        // A directory iterator gives names in no set order, so they are sorted to make the
        // comparison stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    IniContent ReadBack() const {
        IniContent content;
        // ASSERT_TRUE returns without a value and cannot be used in a function that returns one. A
        // failed read is therefore recorded here, and the content is returned as it stands.
        EXPECT_TRUE(ReadWithPython(file_, content)) << "configparser could not read:\n" << ReadBytes(file_);
        return content;
    }

    // Must stay declared before file_, which is built from its path.
    testing_support::TempFolder folder_;
    const std::string file_ = folder_.path() + "/settings.ini";
};

TEST_F(ProfileWrite, CreatesTheFileAndTheSection) {
    ASSERT_TRUE(ProfileWriteString(file_, "Comm", "Port", "COM3"));
    EXPECT_EQ(ReadBytes(file_), "[Comm]\nPort=COM3\n");
    ASSERT_TRUE(ProfileWriteInt(file_, "Comm", "Baud", 9600));
    ASSERT_TRUE(ProfileWriteString(file_, "Display", "Title", "温度"));
    // Baud joins the section that is already there, while a new section is set off by a blank
    // line.
    EXPECT_EQ(ReadBytes(file_), "[Comm]\nPort=COM3\nBaud=9600\n\n[Display]\nTitle=温度\n");
    // configparser turns key names to lower case and leaves section names as they are, hence
    // "port" beside "Comm".
    EXPECT_EQ(ReadBack(),
              (IniContent{{"Comm", {{"port", "COM3"}, {"baud", "9600"}}}, {"Display", {{"title", "温度"}}}}));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"settings.ini"});
}

TEST_F(ProfileWrite, ReplacesAValueInPlace) {
    WriteBytes(file_, "[Comm]\n  Port = COM1\nBaud=9600\n[Other]\nPort=COM4\n");
    ASSERT_TRUE(ProfileWriteString(file_, "COMM", "PORT", "/dev/ttyUSB0"));
    // Only the value changes: the indent, the file's own spelling of the key and the blanks around
    // the equals sign stay. The Port of the other section is not touched.
    EXPECT_EQ(ReadBytes(file_), "[Comm]\n  Port = /dev/ttyUSB0\nBaud=9600\n[Other]\nPort=COM4\n");
    ASSERT_TRUE(ProfileWriteString(file_, "Comm", "Baud", ""));
    // An empty value keeps the key in the file with nothing after the equals sign; it does not
    // delete the entry.
    EXPECT_EQ(ReadBytes(file_), "[Comm]\n  Port = /dev/ttyUSB0\nBaud=\n[Other]\nPort=COM4\n");
    EXPECT_EQ(ProfileReadString(file_, "Comm", "Port", ""), "/dev/ttyUSB0");
    EXPECT_EQ(ProfileReadString(file_, "Other", "Port", ""), "COM4");
}

TEST_F(ProfileWrite, ReplacesOnlyTheFirstKeyOfTheFirstSection) {
    WriteBytes(file_, "[A]\nk=1\nk=2\n[a]\nk=3\n");
    // [A] and [a] are the same name here, so there are three candidates for the key. The write
    // must pick the one the reader finds, or the value read back would still be the old one.
    ASSERT_TRUE(ProfileWriteString(file_, "a", "K", "9"));
    EXPECT_EQ(ReadBytes(file_), "[A]\nk=9\nk=2\n[a]\nk=3\n");
    EXPECT_EQ(ProfileReadString(file_, "A", "k", ""), "9");
}

TEST_F(ProfileWrite, AddsAKeyAfterTheLastNonBlankLineOfItsSection) {
    WriteBytes(file_, "[A]\nx=1\n; about x\n\n\n[B]\ny=2\n");
    ASSERT_TRUE(ProfileWriteString(file_, "a", "z", "3"));
    // The new key goes in after the comment and before the blank lines, so the gap still separates
    // the two sections.
    EXPECT_EQ(ReadBytes(file_), "[A]\nx=1\n; about x\nz=3\n\n\n[B]\ny=2\n");
    ASSERT_TRUE(ProfileWriteString(file_, "B", "w", "4"));
    EXPECT_EQ(ReadBytes(file_), "[A]\nx=1\n; about x\nz=3\n\n\n[B]\ny=2\nw=4\n");
    EXPECT_EQ(ReadBack(), (IniContent{{"A", {{"x", "1"}, {"z", "3"}}}, {"B", {{"y", "2"}, {"w", "4"}}}}));
}

TEST_F(ProfileWrite, AddsAKeyToAnEmptySection) {
    // With no entries in [A], its header is the last non-blank line, and the key goes right below
    // it.
    WriteBytes(file_, "[A]\n[B]\ny=2\n");
    ASSERT_TRUE(ProfileWriteString(file_, "A", "x", "1"));
    EXPECT_EQ(ReadBytes(file_), "[A]\nx=1\n[B]\ny=2\n");
}

TEST_F(ProfileWrite, AddsASectionAtTheEnd) {
    struct Case {
        const char* before;
        const char* after;
    };
    // A blank line is put before the new section only where the file has text and does not end in
    // a blank line already. A last line without a line end is completed first, or the header would
    // be glued to it. The added lines take the line ends the file uses, as the CRLF case shows.
    const Case cases[] = {
        {"", "[New]\nk=v\n"},
        {"[A]\nx=1\n", "[A]\nx=1\n\n[New]\nk=v\n"},
        {"[A]\nx=1", "[A]\nx=1\n\n[New]\nk=v\n"},      // no line end at the end
        {"[A]\nx=1\n\n", "[A]\nx=1\n\n[New]\nk=v\n"},  // already a blank line
        {"; only a comment\n", "; only a comment\n\n[New]\nk=v\n"},
        {"[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n\r\n[New]\r\nk=v\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        WriteBytes(file_, c.before);
        ASSERT_TRUE(ProfileWriteString(file_, "New", "k", "v"));
        EXPECT_EQ(ReadBytes(file_), c.after);
    }
}

TEST_F(ProfileWrite, KeepsOtherLinesByteForByte) {
    // Three edits follow: a value replaced, a key added and a section added. Lines that mean
    // nothing to the reader, such as the one without an equals sign, must survive them, as must
    // the trailing blanks after "kept".
    const std::string before =
        "\xEF\xBB\xBF; settings\r\n"
        "[Comm]\r\n"
        "Port = COM1\r\n"
        "Unknown  =  \"kept\"  \r\n"
        "   ; indented comment\r\n"
        "no equals sign here\r\n"
        "\r\n"
        "[Trend]\r\n"
        "Colour=#ff0000\r\n";
    WriteBytes(file_, before);
    ASSERT_TRUE(ProfileWriteString(file_, "Comm", "Port", "COM2"));
    ASSERT_TRUE(ProfileWriteInt(file_, "Comm", "Baud", 19200));
    ASSERT_TRUE(ProfileWriteString(file_, "Print", "Paper", "A4"));
    // Baud lands below the line without an equals sign, the last non-blank one of [Comm]. The
    // added lines end in CRLF like the rest.
    EXPECT_EQ(ReadBytes(file_),
              "\xEF\xBB\xBF; settings\r\n"
              "[Comm]\r\n"
              "Port = COM2\r\n"
              "Unknown  =  \"kept\"  \r\n"
              "   ; indented comment\r\n"
              "no equals sign here\r\n"
              "Baud=19200\r\n"
              "\r\n"
              "[Trend]\r\n"
              "Colour=#ff0000\r\n"
              "\r\n"
              "[Print]\r\n"
              "Paper=A4\r\n");
}

TEST_F(ProfileWrite, KeepsTheBomOfAnEmptyFile) {
    // The three BOM bytes do not count as a line of text: the header follows them directly,
    // without the blank line that would set it off from earlier content.
    WriteBytes(file_, "\xEF\xBB\xBF");
    ASSERT_TRUE(ProfileWriteString(file_, "A", "x", "1"));
    EXPECT_EQ(ReadBytes(file_), "\xEF\xBB\xBF[A]\nx=1\n");
}

TEST_F(ProfileWrite, WritesIntegersAsDecimal) {
    ASSERT_TRUE(ProfileWriteInt(file_, "N", "zero", 0));
    ASSERT_TRUE(ProfileWriteInt(file_, "N", "negative", -7));
    ASSERT_TRUE(ProfileWriteInt(file_, "N", "max", INT_MAX));
    ASSERT_TRUE(ProfileWriteInt(file_, "N", "min", INT_MIN));
    EXPECT_EQ(ReadBytes(file_), "[N]\nzero=0\nnegative=-7\nmax=2147483647\nmin=-2147483648\n");
    // Both ends of the int range must also survive the way back, since the reader gives the
    // default for anything beyond them.
    EXPECT_EQ(ProfileReadInt(file_, "N", "min", 0), INT_MIN);
    EXPECT_EQ(ProfileReadInt(file_, "N", "max", 0), INT_MAX);
}

TEST_F(ProfileWrite, IndependentReaderReadsWhatWeWrote) {
    // Key names are in lower case because configparser hands them back that way. The formula
    // "a=b+1" holds a second equals sign: only the first one on a line ends the key.
    const IniContent values = {
        {"Comm", {{"port", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"}, {"baud", "115200"}}},
        {"Channel 1", {{"name", "温度 Ⅰ"}, {"unit", "°C"}, {"format", "%.1f"}, {"formula", "a=b+1"}}},
        {"Empty", {{"value", ""}}},
    };
    for (const auto& [section, keys] : values) {
        for (const auto& [key, value] : keys) ASSERT_TRUE(ProfileWriteString(file_, section, key, value));
    }
    // Rewriting keys, in any case, must not add them twice (configparser is strict).
    ASSERT_TRUE(ProfileWriteString(file_, "Comm", "BAUD", "9600"));
    ASSERT_TRUE(ProfileWriteString(file_, "comm", "Port", "COM2"));
    IniContent expected = values;
    expected["Comm"] = {{"port", "COM2"}, {"baud", "9600"}};
    EXPECT_EQ(ReadBack(), expected);
}

TEST_F(ProfileWrite, WeReadAndUpdateWhatTheIndependentWriterWrote) {
    const IniContent values = {
        {"Comm", {{"port", "COM3"}, {"baud", "9600"}}},
        {"Display", {{"title", "温度记录仪"}, {"contrast", "-3"}}},
    };
    for (bool bom : {false, true}) {
        SCOPED_TRACE(bom ? "with BOM" : "without BOM");
        ASSERT_TRUE(WriteWithPython(file_, values, bom));
        // rfind with position 0 can match at the very start only, so this asks whether the file
        // begins with the BOM.
        EXPECT_EQ(ReadBytes(file_).rfind("\xEF\xBB\xBF", 0) == 0, bom);
        EXPECT_EQ(ProfileReadString(file_, "Comm", "Port", ""), "COM3");
        EXPECT_EQ(ProfileReadInt(file_, "COMM", "Baud", 0), 9600);
        EXPECT_EQ(ProfileReadString(file_, "Display", "Title", ""), "温度记录仪");
        EXPECT_EQ(ProfileReadInt(file_, "Display", "Contrast", 0), -3);

        ASSERT_TRUE(ProfileWriteString(file_, "Comm", "Port", "COM4"));
        ASSERT_TRUE(ProfileWriteString(file_, "Display", "Font", "WenQuanYi"));
        // The update must neither drop a BOM nor add one.
        EXPECT_EQ(ReadBytes(file_).rfind("\xEF\xBB\xBF", 0) == 0, bom);
        IniContent expected = values;
        expected["Comm"]["port"] = "COM4";
        expected["Display"]["font"] = "WenQuanYi";
        EXPECT_EQ(ReadBack(), expected);
    }
}

TEST_F(ProfileWrite, KeepsThePermissionBits) {
    WriteBytes(file_, "[A]\nx=1\n");
    // A write puts a new file in the old one's place, so the mode has to be carried over. 0640
    // differs from the 0600 of a mkstemp file and from the common 0644, so a default mode would be
    // noticed.
    ASSERT_EQ(chmod(file_.c_str(), 0640), 0);
    ASSERT_TRUE(ProfileWriteString(file_, "A", "x", "2"));
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms(0640));
}

TEST_F(ProfileWrite, MissingFolderFailsAndCreatesNothing) {
    const std::string folder = folder_.path() + "/missing";
    // The error field carries the system's errno value, which lets a caller tell the reasons for a
    // failure apart.
    EXPECT_EQ(ProfileWriteString(folder + "/settings.ini", "A", "x", "1").error, ENOENT);
    EXPECT_EQ(ProfileWriteInt(folder + "/settings.ini", "A", "x", 1).error, ENOENT);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(FolderNames().empty());
}

// The disk fills up under the write: the system's reason comes back, the old
// file stays and no temporary is left.
TEST_F(ProfileWrite, FullDiskFailsWithTheSystemsReasonAndKeepsTheOldFile) {
    const std::string before = "[A]\nx=1\n";
    WriteBytes(file_, before);
    platform::WriteResult written;
    {
        // No file can grow past zero bytes while this lives, and the write fails with EFBIG in
        // place of a full disk's ENOSPC. It ends before the checks, so that a failure can still be
        // reported to a file.
        const testing_support::FileSizeLimit full(0);
        written = ProfileWriteString(file_, "A", "x", "2");
    }
    EXPECT_FALSE(written.Written());
    EXPECT_EQ(written.error, EFBIG);
    EXPECT_EQ(ReadBytes(file_), before);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"settings.ini"});
}

TEST_F(ProfileWrite, ReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
    const std::string before = "[A]\nx=1\n";
    WriteBytes(file_, before);
    // The old file itself stays writable. What fails is creating the temporary file beside it,
    // which needs write permission on the folder.
    ASSERT_EQ(chmod(folder_.path().c_str(), 0555), 0);
    const platform::WriteResult written = ProfileWriteString(file_, "A", "x", "2");
    // Put back before the checks, so that the folder's content can be removed however they turn
    // out.
    chmod(folder_.path().c_str(), 0755);
    EXPECT_EQ(written.error, EACCES);
    EXPECT_EQ(ReadBytes(file_), before);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"settings.ini"});
}

TEST_F(ProfileWrite, FailedTemporaryFileKeepsTheOldFile) {
    // Root ignores permissions, so make the temporary file's name too long instead:
    // the target's name fits NAME_MAX, a longer name beside it does not.
    const std::string file = folder_.path() + "/" + std::string(250, 'n') + ".ini";
    const std::string before = "[A]\nx=1\n";
    WriteBytes(file, before);
    // Shows that the long name itself works: 250 letters and ".ini" make 254 bytes, one below the
    // 255 of NAME_MAX on Linux. The failure below then comes from the longer temporary name.
    ASSERT_EQ(ReadBytes(file), before);
    EXPECT_EQ(ProfileWriteString(file, "A", "x", "2").error, ENAMETOOLONG);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(FolderNames().size(), 1u);
}

TEST_F(ProfileWrite, FolderAsTargetFails) {
    fs::create_directory(file_);
    // The write must report the folder and not put a file in its place.
    EXPECT_EQ(ProfileWriteString(file_, "A", "x", "1").error, EISDIR);
    EXPECT_TRUE(fs::is_directory(file_));
}

TEST_F(ProfileWrite, RefusesNamesAndValuesThatWouldBreakTheFile) {
    const std::string before = "[A]\nx=1\n";
    WriteBytes(file_, before);
    // A line break in a value or section name would start a new line of the file. Read back, "a=b"
    // would become the key "a", ";x" a comment and "[x]" a header, and a key of blanks is empty
    // once trimmed. The zero byte needs the constructor with a length, as the literal alone would
    // end before it.
    const struct {
        std::string section, key, value;
    } refused[] = {
        {"A", "x", "1\n[B]\ny=2"}, {"A", "x", "1\r"}, {"A", "x", std::string("1\0", 2)},
        {"A\nB", "x", "1"},        {"A", "", "1"},    {"A", "  ", "1"},
        {"A", "a=b", "1"},         {"A", ";x", "1"},  {"A", "[x]", "1"},
    };
    for (const auto& entry : refused) {
        EXPECT_EQ(ProfileWriteString(file_, entry.section, entry.key, entry.value).error, EINVAL)
            << entry.section << " " << entry.key << " " << entry.value;
    }
    EXPECT_EQ(ReadBytes(file_), before);
}

TEST_F(ProfileWrite, ValuesReadBackAsOnWindows) {
    // Surrounding blanks and enclosing quotes are not kept, as with the Windows calls.
    ASSERT_TRUE(ProfileWriteString(file_, " A ", " x ", "  padded  "));
    ASSERT_TRUE(ProfileWriteString(file_, "A", "q", "\"quoted\""));
    // Names are trimmed before they are written, but the value goes into the file as given. Its
    // blanks and quotes are lost only when it is read.
    EXPECT_EQ(ReadBytes(file_), "[A]\nx=  padded  \nq=\"quoted\"\n");
    EXPECT_EQ(ProfileReadString(file_, "A", "x", ""), "padded");
    EXPECT_EQ(ProfileReadString(file_, "A", "q", ""), "quoted");
}

}  // namespace

// Stands outside the unnamed namespace but can still use the fixture, whose name is visible in the
// rest of this source file.
TEST_F(ProfileWrite, ASectionWriterWritesAllItsKeysOrNone) {
    WriteBytes(file_, "[View]\nB=old\n; kept\n[Other]\nX=1\n");
    platform::ProfileSectionWriter view(file_, "view");
    view.Int("A", 7);
    view.String("B", "new");
    view.Int("C", -2);
    ASSERT_TRUE(view.Commit());
    // B is replaced where it stands. A and C are new and go below the comment, the section's last
    // non-blank line, in the order they were given.
    EXPECT_EQ(ReadBytes(file_), "[View]\nB=new\n; kept\nA=7\nC=-2\n[Other]\nX=1\n");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"settings.ini"});

    platform::ProfileSectionWriter broken(file_, "View");
    broken.Int("A", 8);
    // The line break makes this one value invalid, which must also hold back the valid A given
    // before it.
    broken.String("D", "two\nlines");
    EXPECT_FALSE(broken.Commit());
    EXPECT_EQ(ProfileReadInt(file_, "View", "A", 0), 7) << "nothing of a refused batch is written";

    // Keys of several sections, in one replace of the file.
    platform::ProfileSectionWriter several(file_, "Other");
    several.Int("X", 2);
    // Keys given from here on belong to this section; X before it stays with [Other].
    several.Section("New");
    several.String("Y", "y");
    several.Section("view");
    several.Int("A", 9);
    ASSERT_TRUE(several.Commit());
    // [New] did not exist and goes to the end after a blank line. "view" finds [View], where A
    // changes in place and C, not part of this batch, keeps its value.
    EXPECT_EQ(ReadBytes(file_), "[View]\nB=new\n; kept\nA=9\nC=-2\n[Other]\nX=2\n\n[New]\nY=y\n");
}
