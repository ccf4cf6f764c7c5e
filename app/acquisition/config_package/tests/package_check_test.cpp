// Packages that must be refused before anything of the set-up is touched, and
// the odd but sound ones an import accepts.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "acquisition/config_package/config_package.h"
#include "acquisition/device_db/device_database.h"
#include "package_fixture.h"
#include "run_python.h"

namespace config_package_test {
namespace {

namespace fs = std::filesystem;

// Overwrites eight bytes in place and does not lengthen the string, so at + 8 must lie within it.
// The helpers of the format code are local to its source file and cannot be used here.
void PutU64(std::string& bytes, size_t at, uint64_t value) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint64_t GetU64(const std::string& bytes, size_t at) {
    uint64_t value = 0;
    // Without the cast, a byte from 0x80 up could be negative as a char and would set all the
    // higher bits of the value.
    for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Where slot i starts: Entry(3) is 32 + 1608 = 1640. The data offset lies there, the length 8
// bytes on and the name 16 bytes on.
constexpr size_t Entry(size_t i) { return 32 + 536 * i; }

// Writes all 260 units, so nothing of the former name remains behind a shorter one. A name of 260
// units fills the field and leaves no terminator, which one of the cases below relies on.
void PutName(std::string& bytes, size_t entry, const std::u16string& name) {
    for (size_t i = 0; i < 260; ++i) {
        const char16_t unit = i < name.size() ? name[i] : 0;
        bytes[Entry(entry) + 16 + 2 * i] = static_cast<char>(unit & 0xFF);
        bytes[Entry(entry) + 16 + 2 * i + 1] = static_cast<char>(unit >> 8);
    }
}

// One way to spoil a sound package. Starting from a real export and changing one thing means that
// the refusal can be put down to that change.
struct Malformed {
    const char* name;
    std::function<void(std::string& bytes)> spoil;
    const char* reason;  // a part of the message that must say why
};

// GoogleTest finds this by argument-dependent lookup and names the case in its output instead of
// dumping the object's bytes.
void PrintTo(const Malformed& m, std::ostream* out) { *out << m.name; }

// The package has four entries (FillSetUp): CFG1-2.HNA, CFG10-3.HNB,
// CFG2-1.HNC, EquipList.VLB.
const Malformed kMalformed[] = {
    {"bad magic", [](std::string& b) { b[0] = 'X'; }, "不是配置包"},
    {"no header", [](std::string& b) { b.resize(31); }, "不是配置包"},
    {"version 2", [](std::string& b) { PutU64(b, 8, 2); }, "版本"},
    {"length one more", [](std::string& b) { PutU64(b, 24, b.size() + 1); }, "长度"},
    {"length one less", [](std::string& b) { PutU64(b, 24, b.size() - 1); }, "长度"},
    {"cut short", [](std::string& b) { b.pop_back(); }, "长度"},
    {"count past the end", [](std::string& b) { PutU64(b, 16, uint64_t{1} << 60); }, "损坏"},
    {"data past the end", [](std::string& b) { PutU64(b, Entry(3) + 8, GetU64(b, Entry(3) + 8) + 1); }, "损坏"},
    {"length wraps around", [](std::string& b) { PutU64(b, Entry(0) + 8, UINT64_MAX - 100); }, "损坏"},
    {"offset past the end", [](std::string& b) { PutU64(b, Entry(2), b.size() + 1); }, "损坏"},
    {"data inside the table", [](std::string& b) { PutU64(b, Entry(1), Entry(0)); }, "损坏"},
    {"parent folder", [](std::string& b) { PutName(b, 3, u"../EquipList.VLB"); }, "../EquipList.VLB"},
    {"slash", [](std::string& b) { PutName(b, 0, u"CFG/../../x.HNA"); }, "CFG/../../x.HNA"},
    {"backslash", [](std::string& b) { PutName(b, 0, u"CFG\\..\\..\\x.HNA"); }, "文件名"},
    {"a file no package carries", [](std::string& b) { PutName(b, 1, u"Config.ini"); }, "Config.ini"},
    {"name without its end", [](std::string& b) { PutName(b, 1, std::u16string(260, u'A')); }, "文件名"},
    {"empty name", [](std::string& b) { PutName(b, 2, u""); }, "文件名"},
    {"lone surrogate", [](std::string& b) { PutName(b, 2, u"CFG\xD800.HNA"); }, "文件名"},
    {"unreadable database",
     [](std::string& b) {
         // The database's bytes overwritten, its length kept.
         const size_t at = GetU64(b, Entry(3));
         // The database is the last entry, so its bytes run to the end of the package. Header and
         // table stay valid and CheckPackage accepts them; the refusal has to come from looking at
         // the database itself.
         for (size_t i = at; i < b.size(); ++i) b[i] = 'Z';
     },
     "设备数据库"},
};

class MalformedPackage : public PackageTest, public ::testing::WithParamInterface<Malformed> {};

// Each case spoils a fresh export and imports it over a set-up that has its own database and
// configuration. Both must survive with the same bytes, the reload must not run, and the message
// must say that nothing was imported and why.
TEST_P(MalformedPackage, IsRefusedAndTheSetUpStaysAsItWas) {
    FillSetUp(source());
    config_package::CConfigPackage exporter;
    ASSERT_TRUE(exporter.Export(source(), package()));
    std::string bytes = ReadFile(package());
    GetParam().spoil(bytes);
    WriteFile(package(), bytes);

    device_db::CDeviceDatabase old(target() + "/EquipList.VLB");
    ASSERT_TRUE(old.CreateDeviceDatabase());
    ASSERT_GT(old.InsertPort({.id = 0, .name = "old port", .param = {}}), 0);
    WriteFile(target() + "/CFG9-9.HNA", "old configuration");
    // Taken once the old set-up is complete and right before the import; it holds contents as well
    // as names, so a rewritten file would show.
    const auto before = FilesIn(target());

    bool reloaded = false;
    const auto result = config_package::ImportConfigPackage(package(), target(), [&] { return reloaded = true; });
    EXPECT_FALSE(result.replaced);
    EXPECT_FALSE(reloaded);
    EXPECT_NE(result.message.find("未导入"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(GetParam().reason), std::string::npos) << result.message;
    EXPECT_EQ(FilesIn(target()), before);
    // FilesIn does not list folders, so a work folder left behind would go unnoticed in the
    // comparison above.
    for (const auto& entry : fs::directory_iterator(target())) EXPECT_FALSE(entry.is_directory()) << entry.path();
    // The outside folder got nothing either.
    EXPECT_FALSE(fs::exists(fs::path(target()).parent_path() / "EquipList.VLB"));
}

// Cases are named by their index because GoogleTest allows no spaces in a test name, and the
// descriptions contain them.
INSTANTIATE_TEST_SUITE_P(Kinds, MalformedPackage, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::to_string(info.index); });

// The user has to learn from the message which path could not be opened.
TEST_F(PackageTest, MissingPackageIsNamed) {
    const auto result = config_package::ImportConfigPackage(package() + ".none", target(), [] { return true; });
    EXPECT_FALSE(result.replaced);
    EXPECT_NE(result.message.find(package() + ".none"), std::string::npos) << result.message;
}

// Written by another hand: a slot left empty by a file that could not be read,
// and an entry with no bytes.
TEST_F(PackageTest, EmptySlotsAreSkipped) {
    // Three slots put the data at 32 + 1608 = 1640. CFG4-5.HNB takes nine bytes there, the middle
    // slot is all zeros, and CFG6-7.HNC has offset 1649 and length 0. That offset equals the size
    // of the file, the furthest one CheckPackage accepts.
    const testing_support::PythonResult written = testing_support::RunPython(
        R"(import struct, sys
files = [('CFG4-5.HNB', b'four-five'), None, ('CFG6-7.HNC', b'')]
table, data = b'', b''
start = 32 + 536 * len(files)
for f in files:
    if f is None:
        table += bytes(536)
        continue
    name, content = f
    table += struct.pack('<QQ', start + len(data), len(content)) + name.encode('utf-16-le').ljust(520, b'\0')
    data += content
body = table + data
open(sys.argv[1], 'wb').write(b'QZCFGPKG' + struct.pack('<QQQ', 1, len(files), 32 + len(body)) + body)
)",
        {package()});
    ASSERT_EQ(written.exitCode, 0);
    const auto result = config_package::ImportConfigPackage(package(), target(), [] { return true; });
    EXPECT_TRUE(result.replaced) << result.message;
    // The empty slot leaves no trace, while the entry without bytes still becomes an empty file.
    EXPECT_EQ(FilesIn(target()), (std::map<std::string, std::string>{{"CFG4-5.HNB", "four-five"}, {"CFG6-7.HNC", ""}}));
}

}  // namespace
}  // namespace config_package_test
