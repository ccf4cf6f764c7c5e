// Start-up's load: a missing database is made, and one that cannot be read is
// never wiped: declined, it stays as it was; accepted, it is kept aside under
// another name and the list starts empty.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "acquisition/device_db/load_device_records.h"
#include "db_fixture.h"

namespace device_db_test {
namespace {

namespace fs = std::filesystem;

// Runs the load with prompts that give one fixed answer and keep every text, so a test can check
// the list, the files left in the folder and what the user was told. The texts add up over several
// loads in one test.
class LoadTest : public DeviceDbTest {
protected:
    std::optional<device_db::DeviceList> Load(bool answer) {
        // The lambdas refer to the `answer` argument and to this fixture, so these prompts must
        // not be used after Load returns.
        const device_db::LoadPrompts prompts{
            .ask =
                [&](const std::string& text) {
                    questions.push_back(text);
                    return answer;
                },
            .warn = [&](const std::string& text) { warnings.push_back(text); },
        };
        return device_db::LoadDeviceRecords(db(), prompts);
    }

    // The files of the folder other than the database itself.
    std::vector<std::string> OtherFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) {
            const std::string name = entry.path().filename().string();
            if (name != "EquipList.VLB") names.push_back(name);
        }
        // A directory is listed in no particular order; sorting makes the result the same on each
        // run.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> questions;
    std::vector<std::string> warnings;
};

TEST_F(LoadTest, MissingDatabaseIsMadeEmptyWithoutAQuestion) {
    // The answer is no, so a question asked by mistake would show as well in a missing list.
    const auto list = Load(false);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->ports.empty());
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(fs::is_regular_file(path()));
    EXPECT_TRUE(OtherFiles().empty());  // nothing half made is left behind
}

TEST_F(LoadTest, RowsLeftOutAreNamedInOneMessage) {
    ASSERT_TRUE(db().CreateDeviceDatabase());
    ASSERT_GT(db().InsertPort(SerialPort("kept", "/dev/ttyS0")), 0);
    // The address has 20 characters, more than the 15 that StrIP can take. The doubled apostrophe
    // is SQL's way of writing one, so the warning must show the name with a single one.
    ASSERT_EQ(RunSql(path(),
                     "INSERT INTO ModuleTable (ModuleName, CommSleep, ModuleType, Serial, Baudrate, Parity, "
                     "TCPMode, StrIP, StrDomain, TCPPort) VALUES ('锅炉''s port', 200, 1, '', 9600, 0, 0, "
                     "'fe80::1234:5678:9abc', '', 502)"),
              "");
    const auto list = Load(false);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ports.size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("锅炉's port"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("StrIP"), std::string::npos) << warnings[0];
    EXPECT_TRUE(questions.empty());
}

// A database with rows, then spoilt in one of several ways.
struct Spoilt {
    const char* name;
    std::function<void(const std::string& path)> spoil;
    const char* reasonInQuestion;  // a word the question must hold
};

// GoogleTest finds this by the type's namespace and prints the case's name in a failure; without
// it the parameter would appear as raw bytes.
void PrintTo(const Spoilt& s, std::ostream* out) { *out << s.name; }

const Spoilt kSpoilt[] = {
    {"not a database", [](const std::string& path) { WriteFile(path, std::string(8192, '\x5a')); }, "无法读取"},
    {"cut short",
     [](const std::string& path) {
         // The first third still begins with SQLite's header, so the file looks like a database
         // until the pages that are gone are needed.
         const std::string whole = ReadFile(path);
         WriteFile(path, whole.substr(0, whole.size() / 3));
     },
     "无法读取"},
    {"other tables",
     [](const std::string& path) {
         // With the old file gone, Python makes a new and valid database, so only its tables can
         // give it away.
         fs::remove(path);
         ASSERT_EQ(RunSql(path, "CREATE TABLE Ports (Name TEXT); INSERT INTO Ports VALUES ('x')"), "");
     },
     "无法读取"},
    {"a column missing",
     [](const std::string& path) { ASSERT_EQ(RunSql(path, "ALTER TABLE EquipTable DROP COLUMN BKClr"), ""); },
     "无法读取"},
};

class SpoiltDatabase : public LoadTest, public ::testing::WithParamInterface<Spoilt> {
protected:
    // The order matters: the database is made, filled and loaded once while it is good, then
    // spoilt, and `before` is read last. It therefore holds the spoilt bytes, which the load must
    // keep.
    void SetUp() override {
        ASSERT_TRUE(db().CreateDeviceDatabase());
        // Enough rows that the file has pages to spoil.
        ASSERT_EQ(RunSql(path(), R"(
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
            INSERT INTO ModuleTable (ModuleName, CommSleep, ModuleType, Serial, Baudrate, Parity, TCPMode, StrIP,
                                     StrDomain, TCPPort)
            SELECT 'port ' || i, 200, 0, '/dev/ttyS0', 9600, 0, 0, '', '', 502 FROM n;
            INSERT INTO EquipTable (EquipName, EquipAddr, ReadInt, ReadFrq, BreakType, ModuleID, BKClr, Status)
            SELECT 'meter', 1, 2, 1000, 0, ID, 0, 0 FROM ModuleTable;)"),
                  "");
        // Shows that the rows planted from outside load well, so a later failure comes from the
        // spoiling and not from them.
        ASSERT_EQ(db().LoadAll()->ports.size(), 300u);
        GetParam().spoil(path());
        before = ReadFile(path());
    }
    std::string before;
};

TEST_P(SpoiltDatabase, DeclinedItStaysAsItWas) {
    EXPECT_FALSE(Load(false));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find(GetParam().reasonInQuestion), std::string::npos) << questions[0];
    // The question already gives the name the file would get, before anything is renamed.
    EXPECT_NE(questions[0].find("EquipList.VLB.bad-"), std::string::npos) << questions[0];
    EXPECT_EQ(ReadFile(path()), before);
    EXPECT_TRUE(OtherFiles().empty());
}

TEST_P(SpoiltDatabase, AcceptedItIsKeptAsideAndTheListStartsEmpty) {
    const auto list = Load(true);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->ports.empty());
    const std::vector<std::string> others = OtherFiles();
    // Just the file kept aside: no journal and no half-made database may remain beside it.
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].rfind("EquipList.VLB.bad-", 0), 0u);
    // The name holds a time, so it must be worked out once and used for both the question and the
    // rename; a second reading of the clock could differ.
    EXPECT_NE(questions[0].find(others[0]), std::string::npos) << "the question names the file it keeps";
    EXPECT_EQ(ReadFile(folder() + "/" + others[0]), before);
    // The new one works.
    EXPECT_GT(db().InsertPort(SerialPort("again", "/dev/ttyS0")), 0);
}

// Test names may not hold spaces, as the `name` texts do, so the cases are numbered from 0 in the
// order of kSpoilt.
INSTANTIATE_TEST_SUITE_P(Kinds, SpoiltDatabase, ::testing::ValuesIn(kSpoilt),
                         [](const auto& info) { return std::to_string(info.index); });

// Another program holds the file locked while we start.
class LockedDatabase : public LoadTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(db().CreateDeviceDatabase());
        ASSERT_GT(db().InsertPort(SerialPort("mine", "/dev/ttyS0")), 0);
        before = ReadFile(path());
        ASSERT_EQ(sqlite3_open(path().c_str(), &holder), SQLITE_OK);
        // An exclusive transaction takes its lock at once, without waiting for a write, so the
        // load can no longer read the file. The fixture's short busy timeout keeps the wait for it
        // brief.
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Closing also rolls back an open transaction, and sqlite3_close does nothing for a null
    // pointer, which a test that has already closed the holder relies on.
    void TearDown() override { sqlite3_close(holder); }
    sqlite3* holder = nullptr;
    std::string before;
};

TEST_F(LockedDatabase, DeclinedItStaysAndLoadsOnceFreed) {
    EXPECT_FALSE(Load(false));
    ASSERT_EQ(questions.size(), 1u);
    // A locked file is given another reason than a damaged one, since it may load later as it is.
    EXPECT_NE(questions[0].find("占用"), std::string::npos) << questions[0];
    EXPECT_EQ(ReadFile(path()), before);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    // The answer is no again, so a list can come only from reading the database itself, with no
    // restart from empty.
    const auto list = Load(false);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ports.size(), 1u);
}

TEST_F(LockedDatabase, AcceptedItIsKeptAside) {
    // The lock stays with the file and not with its name, so after the rename the new database
    // under the old name is free to be made and read.
    const auto list = Load(true);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->ports.empty());
    const std::vector<std::string> others = OtherFiles();
    ASSERT_EQ(others.size(), 1u);
    // The holder lets go before the bytes are compared, and the pointer is cleared so that
    // TearDown does not close it a second time.
    sqlite3_close(holder);
    holder = nullptr;
    EXPECT_EQ(ReadFile(folder() + "/" + others[0]), before);
}

}  // namespace
}  // namespace device_db_test
