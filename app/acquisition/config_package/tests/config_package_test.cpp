// Packages written by the export, read back by an independent reader (Python's
// struct module), and imported into another set-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "acquisition/config_package/config_package.h"
#include "acquisition/device_db/device_database.h"
#include "package_fixture.h"
#include "run_python.h"

namespace config_package_test {
namespace {

namespace fs = std::filesystem;
using config_package::CConfigPackage;

// Reads a package the way its layout says, checks every rule of it, unpacks
// the entries into a folder and prints the header and one line per entry.
constexpr const char* kReadPackage = R"(import struct, sys, os
data = open(sys.argv[1], 'rb').read()
magic, version, count, total = struct.unpack_from('<8sQQQ', data, 0)
assert total == len(data), (total, len(data))
print(magic.decode(), version, count, total)
expected = 32 + 536 * count
for i in range(count):
    offset, length = struct.unpack_from('<QQ', data, 32 + 536 * i)
    field = data[32 + 536 * i + 16 : 32 + 536 * (i + 1)]
    units = struct.unpack('<260H', field)
    end = units.index(0)
    assert all(u == 0 for u in units[end:]), 'name field not zero after its end'
    name = field[: 2 * end].decode('utf-16-le')
    assert offset == expected, (name, offset, expected)
    expected += length
    open(os.path.join(sys.argv[2], name), 'wb').write(data[offset : offset + length])
    print(name, offset, length)
assert expected == len(data)
)";

// Runs the script on the package and returns what it prints: the header line, then a line for each
// entry. A failed assertion in the script shows as an exit code other than 0. The check is an
// EXPECT because an ASSERT can only be used in a function that returns void.
std::vector<std::string> ReadWithPython(const std::string& package, const std::string& unpackInto) {
    fs::create_directories(unpackInto);
    const testing_support::PythonResult result = testing_support::RunPython(kReadPackage, {package, unpackInto});
    EXPECT_EQ(result.exitCode, 0) << "the package does not follow its layout";
    std::vector<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compares the package with the files it came from: number, order, places and bytes of the
// entries.
TEST_F(PackageTest, ExportFollowsTheLayoutAndCarriesOnlyTheSetUp) {
    FillSetUp(source());
    CConfigPackage package;
    // The local object hides the fixture's package(), so the path has to be reached through this.
    ASSERT_TRUE(package.Export(source(), this->package())) << package.ErrorText();
    EXPECT_EQ(package.EntryCount(), 4u);

    const auto files = FilesIn(source());
    // Header and four slots: 32 + 2144 = 2176.
    const size_t dataStart = 32 + 536 * 4;
    // With 70000 and 14 bytes here, CFG10-3.HNB starts at 72176 and CFG2-1.HNC at 72190. The
    // latter is empty, so the database starts at 72190 too. In the names, '-' sorts before '0',
    // which puts CFG1-2 ahead of CFG10-3.
    const size_t a = files.at("CFG1-2.HNA").size(), b = files.at("CFG10-3.HNB").size();
    const size_t database = files.at("EquipList.VLB").size();
    const std::string unpacked = target() + "/python";
    // In the order of their paths: port 10's configuration before port 2's.
    EXPECT_EQ(ReadWithPython(this->package(), unpacked),
              (std::vector<std::string>{
                  "QZCFGPKG 1 4 " + std::to_string(dataStart + a + b + database),
                  "CFG1-2.HNA " + std::to_string(dataStart) + " " + std::to_string(a),
                  "CFG10-3.HNB " + std::to_string(dataStart + a) + " " + std::to_string(b),
                  "CFG2-1.HNC " + std::to_string(dataStart + a + b) + " 0",
                  "EquipList.VLB " + std::to_string(dataStart + a + b) + " " + std::to_string(database),
              }));
    // The folder holds just what the script unpacked, and at() throws for a name the set-up does
    // not have.
    for (const auto& [name, content] : FilesIn(unpacked)) EXPECT_EQ(content, files.at(name)) << name;
    // Nothing of the export stays behind in the set-up.
    EXPECT_EQ(FilesIn(source()), files);
}

// The lower end of the layout: a set-up with nothing to carry still exports, as a header alone,
// and a single small file follows one slot.
TEST_F(PackageTest, SmallestPackages) {
    CConfigPackage package;
    ASSERT_TRUE(package.Export(source(), this->package()));
    EXPECT_EQ(ReadWithPython(this->package(), target() + "/empty"), (std::vector<std::string>{"QZCFGPKG 1 0 32"}));

    // Two bytes that are no database; the export is expected to carry them as they are. The data
    // starts at 32 + 536 = 568 and the file ends at 570.
    WriteFile(source() + "/EquipList.VLB", "db");
    ASSERT_TRUE(package.Export(source(), this->package()));
    EXPECT_EQ(package.EntryCount(), 1u);
    EXPECT_EQ(ReadWithPython(this->package(), target() + "/one"),
              (std::vector<std::string>{"QZCFGPKG 1 1 570", "EquipList.VLB 568 2"}));
}

// Two ways for the target to fail: its folder does not exist, or a folder already has its name.
TEST_F(PackageTest, ExportThatCannotWriteSaysSoAndLeavesNothing) {
    FillSetUp(source());
    CConfigPackage package;
    EXPECT_FALSE(package.Export(source(), target() + "/no such folder/setup.ZPK"));
    // The message has to contain the path, so that the user sees which place could not be written.
    EXPECT_NE(package.ErrorText().find("no such folder"), std::string::npos) << package.ErrorText();
    // A target that cannot be replaced stays as it was, with nothing beside it.
    fs::create_directories(target() + "/taken.ZPK");
    EXPECT_FALSE(package.Export(source(), target() + "/taken.ZPK"));
    EXPECT_FALSE(package.ErrorText().empty());
    EXPECT_TRUE(fs::is_directory(target() + "/taken.ZPK"));
    // FilesIn passes over folders, so taken.ZPK does not count here, but a half-written file left
    // beside it would.
    EXPECT_TRUE(FilesIn(target()).empty());
}

// The round trip: export, import into an empty folder, then compare both the files and the device
// list read from the database.
TEST_F(PackageTest, ImportIntoAnEmptySetUpGivesTheSameList) {
    FillSetUp(source());
    CConfigPackage package;
    ASSERT_TRUE(package.Export(source(), this->package()));

    int reloads = 0;
    // The callback reads the target's database, so the new files must already be in place when it
    // is called. What it returns is expected to come back as result.loaded.
    const auto result = config_package::ImportConfigPackage(this->package(), target(), [&] {
        ++reloads;
        return !DeviceLines(target()).empty();
    });
    EXPECT_TRUE(result.replaced);
    EXPECT_TRUE(result.loaded);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(result.message, "配置包已导入。");

    const std::vector<std::string> lines = DeviceLines(source());
    // Two ports and three instruments. The count must be asserted first, as DeviceLines gives an
    // empty list for an unreadable database and two empty lists would compare equal.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(DeviceLines(target()), lines);
    // What should arrive is the source without the files whose names do not qualify. The folder
    // CFG3-3.HNA needs no erasing because FilesIn lists regular files only.
    auto carried = FilesIn(source());
    for (const char* notCarried : {"cfg1-2.HNA", "CFG1-2.hna", "equiplist.vlb", "SoftInfo.ini"}) {
        carried.erase(notCarried);
    }
    EXPECT_EQ(FilesIn(target()), carried);
    // No work folder stays behind.
    for (const auto& entry : fs::directory_iterator(target())) EXPECT_FALSE(entry.is_directory()) << entry.path();
}

// An import replaces the old set-up as a whole and does not merge with it, yet leaves files alone
// whose names a package cannot carry.
TEST_F(PackageTest, ImportReplacesTheSetUpAndNothingElse) {
    FillSetUp(source());
    CConfigPackage package;
    ASSERT_TRUE(package.Export(source(), this->package()));

    device_db::CDeviceDatabase old(target() + "/EquipList.VLB");
    ASSERT_TRUE(old.CreateDeviceDatabase());
    ASSERT_GT(old.InsertPort({.id = 0, .name = "old port", .param = {}}), 0);
    WriteFile(target() + "/EquipList.VLB-journal", "");  // the old database's, not the new one's
    // Qualifies by name but is not in the package, so it has to go; CFG1-2.HNA below is in both
    // and must get the new content.
    WriteFile(target() + "/CFG9-9.HNA", "old configuration");
    WriteFile(target() + "/CFG1-2.HNA", "old, replaced");
    // Differs from a packaged name only in the case of its prefix, which is enough for it to stay.
    WriteFile(target() + "/cfg9-9.HNA", "not ours");
    WriteFile(target() + "/Config.ini", "[x]\n");

    const auto result = config_package::ImportConfigPackage(this->package(), target(), [] { return true; });
    ASSERT_TRUE(result.replaced) << result.message;
    const auto files = FilesIn(target());
    EXPECT_FALSE(files.count("CFG9-9.HNA"));
    EXPECT_FALSE(files.count("EquipList.VLB-journal"));
    EXPECT_EQ(files.at("CFG1-2.HNA"), FilesIn(source()).at("CFG1-2.HNA"));
    EXPECT_EQ(files.at("cfg9-9.HNA"), "not ours");
    EXPECT_EQ(files.at("Config.ini"), "[x]\n");
    // The port inserted above must be gone from the list, which shows that the database was
    // exchanged and not added to.
    EXPECT_EQ(DeviceLines(target()), DeviceLines(source()));
}

// An old database must not survive beside configurations that came without one.
TEST_F(PackageTest, PackageWithoutDatabaseLeavesNoneAndTheLoadMakesOne) {
    WriteFile(source() + "/CFG1-1.HNA", "only a configuration");
    CConfigPackage package;
    ASSERT_TRUE(package.Export(source(), this->package()));
    WriteFile(target() + "/EquipList.VLB", "the old database");
    bool reloaded = false;
    // The lambda assigns and returns true, so it records the call and reports a successful load in
    // one expression.
    const auto result = config_package::ImportConfigPackage(this->package(), target(), [&] { return reloaded = true; });
    EXPECT_TRUE(result.replaced);
    EXPECT_TRUE(reloaded);
    // The callback creates no file, so this shows the folder just as the import left it.
    EXPECT_EQ(FilesIn(target()), (std::map<std::string, std::string>{{"CFG1-1.HNA", "only a configuration"}}));
}

}  // namespace
}  // namespace config_package_test
