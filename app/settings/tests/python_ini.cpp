/*
 * Puts a small configparser script into a temporary folder, runs it with python3 through a pipe
 * and turns the hex lines it prints back into key and value pairs. The tests thus compare saved
 * files with what an independent parser sees, not with what our own reader makes of them. A Python
 * failure is recorded as a test failure, and the caller still gets the entries that arrived.
 */
#include "python_ini.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "temp_folder.h"

namespace settings_tests {
namespace {

// Prints key and value of each entry as the hex digits of their UTF-8 bytes,
// so any text passes the pipe unharmed.
constexpr const char* kScript = R"(import configparser, sys
parser = configparser.ConfigParser(interpolation=None, strict=True)
with open(sys.argv[1], encoding="utf-8-sig") as f:
    parser.read_file(f)
for key, value in parser.items(sys.argv[2], raw=True):
    print(key.encode().hex(), value.encode().hex())
)";

// Takes two digits at a time, so "4142" gives "AB"; an empty text stays empty.
std::string Unhex(const std::string& hex) {
    std::string text;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

// Single quotes keep the shell from splitting at blanks or expanding "$"; the text must hold no
// single quote of its own.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

IniEntries ReadSectionWithPython(const std::string& file, const std::string& section) {
    testing_support::TempFolder folder("settings-python");
    const std::string script = folder.path() + "/read_section.py";
    WriteFile(script, kScript);
    const std::string command = "/usr/bin/python3 " + Quoted(script) + " " + Quoted(file) + " " + Quoted(section);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot start " << command;
        return {};
    }
    std::string output;
    char buffer[4096];
    // The pipe is read to its end before pclose, since python3 would block on a full pipe while
    // pclose waits for it.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // A missing section, a key given twice and a file that is no INI file all end the script with
    // a non-zero status.
    if (pclose(pipe) != 0) ADD_FAILURE() << "python3 could not read [" << section << "] of " << file;
    IniEntries entries;
    std::istringstream lines(output);
    for (std::string key, value; lines >> key;) {
        // An empty value prints as nothing after the blank.
        if (lines.peek() == ' ') lines.get();
        std::getline(lines, value);
        entries.emplace_back(Unhex(key), Unhex(value));
    }
    return entries;
}

std::string ValueOf(const IniEntries& entries, const std::string& key) {
    for (const auto& [name, value] : entries) {
        if (name == key) return value;
    }
    return "<missing>";
}

// Binary mode keeps line ends as given. The stream is a temporary, so the file is written out and
// closed when the statement ends, and a reader started next sees all of it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace settings_tests
