#pragma once
// Set-ups to pack: product folders of the test's own with a device database,
// saved configurations and files that no package carries.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "temp_folder.h"

namespace config_package_test {

// Every regular file of a folder (not its sub-folders), name to content.
std::map<std::string, std::string> FilesIn(const std::string& folder);

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);

class PackageTest : public ::testing::Test {
protected:
    PackageTest();

    // Fills `folder` with a device database of two ports and three
    // instruments (names with apostrophes and CJK), three saved
    // configurations and files that no package carries.
    void FillSetUp(const std::string& folder);

    // The device list of a folder's database, one line per port and
    // instrument; empty when it cannot be read.
    static std::vector<std::string> DeviceLines(const std::string& folder);

    std::string source() const { return root_.path() + "/source"; }
    std::string target() const { return root_.path() + "/target"; }
    std::string package() const { return root_.path() + "/setup.ZPK"; }

private:
    testing_support::TempFolder root_{"config-package"};
};

}  // namespace config_package_test
