#pragma once
// The python reference beside this file (f0_reference.py), run with Debian's
// interpreter: what the report's arithmetic must give, computed apart from it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "run_python.h"

namespace sterilization_test {

inline std::string RunF0Reference(const std::vector<std::string>& arguments) {
    static const std::string script = [] {
        std::ifstream in(TAVERIC_SOURCE_DIR "/app/tools/sterilization/tests/f0_reference.py");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    const testing_support::PythonResult result = testing_support::RunPython(script, arguments);
    EXPECT_EQ(result.exitCode, 0);
    return result.output;
}

// A number as python reads back the very same double.
inline std::string Exact(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// F0 of the samples that can be read (time -> value) over the report's range
// drawn `width` pixels wide.
inline double ReferenceF0(double td, double z, int64_t interval, int64_t start, int64_t end, int width,
                          const std::map<int64_t, double>& samples) {
    const std::string path = std::string(std::getenv("XDG_DATA_HOME")) + "/samples.txt";
    std::ofstream out(path);
    for (const auto& [t, v] : samples) out << t << ' ' << Exact(v) << '\n';
    out.close();
    const std::string output =
        RunF0Reference({"f0", Exact(td), Exact(z), std::to_string(interval), std::to_string(start), std::to_string(end),
                        std::to_string(width), path});
    return output.empty() ? -1 : std::stod(output);
}

}  // namespace sterilization_test
