/*
 * Checks where the program keeps its files and which calls create the product folder: asking for
 * the path or reading the mode does not, asking for the folder, the device database path or a
 * write does. The fixture empties the data folder before each test, which is what makes the checks
 * for a missing folder meaningful.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fresh_settings.h"
#include "platform/serial_ports.h"
#include "python_ini.h"
#include "settings/app_folders.h"
#include "settings/program_facts.h"
#include "settings/soft_info.h"
#include "temp_folder.h"

namespace {

using AppFolders = settings_tests::FreshSettings;

// Needs XDG_DATA_HOME to be set, since a string cannot be made from a null pointer; the fixture's
// SetUp asserts that first.
std::string ProductFolder() { return std::string(std::getenv("XDG_DATA_HOME")) + "/QVX"; }

TEST_F(AppFolders, ProgramAndProductFolders) {
    EXPECT_EQ(GetModuleFolder(), testing_support::TestProgramFolder());
    EXPECT_EQ(GetModuleFolder().back(), '/');

    EXPECT_EQ(GetAppDataPath(), ProductFolder());
    EXPECT_FALSE(std::filesystem::exists(ProductFolder())) << "the path alone makes no folder";
    EXPECT_EQ(GetAppDataFolder(), ProductFolder() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(ProductFolder()));

    // Removed again so that GetDeviceDatabasePath has to create the folder itself.
    std::filesystem::remove(ProductFolder());
    EXPECT_EQ(GetDeviceDatabasePath(), ProductFolder() + "/EquipList.VLB");
    EXPECT_TRUE(std::filesystem::is_directory(ProductFolder()));
}

TEST_F(AppFolders, MultiModeLivesInTheProductFolder) {
    EXPECT_EQ(ReadMultiMode(), 0);
    EXPECT_FALSE(std::filesystem::exists(ProductFolder())) << "reading makes no folder";

    WriteMultiMode(1);
    EXPECT_EQ(ReadMultiMode(), 1);
    EXPECT_EQ(settings_tests::ValueOf(
                  settings_tests::ReadSectionWithPython(ProductFolder() + "/SoftInfo.ini", "Function"), "multimode"),
              "1");
}

TEST(ProgramFacts, NamesAndVersion) {
    EXPECT_EQ(GetProductShortName(), "QVX");
    EXPECT_EQ(GetVersionText(), "1.0.0");
}

TEST(ProgramFacts, SerialPortsAreAppendedToTheCallersList) {
    // The entry already in the list must survive at the front, with the ports after it in the
    // order of ListSerialPorts. A machine without ports passes too: the call then returns false
    // and the list keeps its size of 1.
    std::vector<std::string> ports = {"kept"};
    const std::vector<std::string> present = platform::ListSerialPorts();
    EXPECT_EQ(EnumSerialPorts(ports), !present.empty());
    ASSERT_EQ(ports.size(), present.size() + 1);
    EXPECT_EQ(ports.front(), "kept");
    EXPECT_TRUE(std::equal(present.begin(), present.end(), ports.begin() + 1));
}

}  // namespace
