/*
 * Lets C++ tests exchange INI content with Python by running a small script as a child process. A
 * call creates a temporary folder that holds the script and an entries file, the only channel for
 * the content itself. When reading, Python fills the entries file and the C++ side decodes it
 * after the script ends. When writing, the entries file must be complete before the script starts.
 * The exit status alone tells success from failure.
 */
#include "python_ini.h"

#include <cstdlib>
#include <sstream>

#include "file_bytes.h"
#include "temp_folder.h"

namespace platform_tests {
namespace {

// Section, key and value pass between the two programs one entry per line,
// each field as the hex digits of its UTF-8 bytes.
constexpr const char* kScript = R"(import configparser, sys
mode, ini, entries = sys.argv[1:4]
parser = configparser.ConfigParser(interpolation=None, strict=True)
if mode == "read":
    with open(ini, encoding="utf-8-sig") as f:
        parser.read_file(f)
    with open(entries, "w") as out:
        for section in parser.sections():
            for key, value in parser.items(section, raw=True):
                out.write(" ".join(s.encode().hex() for s in (section, key, value)) + "\n")
else:
    with open(entries) as f:
        for line in f:
            section, key, value = (bytes.fromhex(x).decode() for x in line.rstrip("\n").split(" "))
            if not parser.has_section(section):
                parser.add_section(section)
            parser.set(section, key, value)
    with open(ini, "w", encoding="utf-8-sig" if mode == "write-bom" else "utf-8") as f:
        parser.write(f)
)";

std::string Hex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // The unsigned type keeps bytes above 0x7F from becoming negative indexes: 0xC3 gives
    // digits[12] and digits[3], so "c3".
    for (unsigned char c : text) hex.append({digits[c >> 4], digits[c & 15]});
    return hex;
}

std::string Unhex(const std::string& hex) {
    std::string text;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

bool RunScript(const std::string& mode, const std::string& ini, const std::string& entries, const std::string& folder) {
    const std::string script = folder + "/ini.py";
    WriteBytes(script, kScript);
    const std::string command = "/usr/bin/python3 '" + script + "' " + mode + " '" + ini + "' '" + entries + "'";
    // An uncaught Python exception, such as one for a repeated section, ends the script with a
    // nonzero status and so gives false.
    return std::system(command.c_str()) == 0;
}

}  // namespace

bool ReadWithPython(const std::string& file, IniContent& content) {
    testing_support::TempFolder folder("python-ini");
    const std::string entries = folder.path() + "/entries";
    if (!RunScript("read", file, entries, folder.path())) return false;
    // Cleared only after Python succeeded, so a failed run leaves the caller's map as it was.
    content.clear();
    std::istringstream lines(ReadBytes(entries));
    for (std::string line; std::getline(lines, line);) {
        const size_t keyStart = line.find(' ') + 1;
        // For "61 62 63" keyStart is 3 and valueStart 6. An empty value leaves a trailing space,
        // so valueStart equals the line's length and substr gives an empty string.
        const size_t valueStart = line.find(' ', keyStart) + 1;
        content[Unhex(line.substr(0, keyStart - 1))][Unhex(line.substr(keyStart, valueStart - 1 - keyStart))] =
            Unhex(line.substr(valueStart));
    }
    return true;
}

bool WriteWithPython(const std::string& file, const IniContent& content, bool bom) {
    testing_support::TempFolder folder("python-ini");
    std::string entries;
    // A section without keys produces no line, so it does not reach the written file.
    for (const auto& [section, keys] : content) {
        for (const auto& [key, value] : keys) entries += Hex(section) + " " + Hex(key) + " " + Hex(value) + "\n";
    }
    WriteBytes(folder.path() + "/entries", entries);
    return RunScript(bom ? "write-bom" : "write", file, folder.path() + "/entries", folder.path());
}

}  // namespace platform_tests
