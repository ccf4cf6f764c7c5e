#pragma once
// Runs a script with Debian's own interpreter, /usr/bin/python3 (the first
// python3 on PATH may be another one that cannot import Debian's modules), so
// tests can read what our code wrote with an independent reader.
#include <string>
#include <vector>

namespace testing_support {

struct PythonResult {
    int exitCode = -1;   // -1 when it did not run or ended by a signal
    std::string output;  // what it wrote to its standard output
};

// Runs `script` with `arguments` (passed as they are, each one word).
PythonResult RunPython(const std::string& script, const std::vector<std::string>& arguments = {});

}  // namespace testing_support
