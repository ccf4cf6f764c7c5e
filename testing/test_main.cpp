// Every test process runs in a program folder and an application-data folder of
// its own, so it never sees another process's settings files or the user's. The
// cases of one process (a ctest entry's group, or the whole executable) share
// them: a case sets the settings it depends on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "temp_folder.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing_support::TempFolder root("taveric-test");
    const std::string program = root.path() + "/program/";
    const std::string data = root.path() + "/xdg-data";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(data);
    setenv("TAVERIC_PROGRAM_DIR", program.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    return RUN_ALL_TESTS();
}
