/*
 * Runs the fixture writer and reads, writes and copies whole files for the tests, in binary mode
 * so that bytes pass unchanged.
 */
#include "fixture_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace analyzer_test {

bool RunFixtureWriter(const std::string& arguments) {
    // The shell splits this line at blanks, so a path among the arguments must not contain one.
    const std::string command = std::string("/usr/bin/python3 ") + FIXTURE_WRITER + " " + arguments;
    return std::system(command.c_str()) == 0;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the content is written out
    // before the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

void CopyFileTo(const std::string& from, const std::string& to) {
    std::filesystem::create_directories(std::filesystem::path(to).parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace analyzer_test
