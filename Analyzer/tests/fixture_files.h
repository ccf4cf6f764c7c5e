#pragma once
// Fixture files of the analyzer tests: binary blocks and report files written by
// fixture_writer.py (an independent writer), and a program folder laid out like
// bin/ with the plug-in and report modules in it.
#include <cstdint>
#include <string>

namespace analyzer_test {

// Runs the fixture writer with /usr/bin/python3; true when it succeeded.
bool RunFixtureWriter(const std::string& arguments);

std::string ReadFileBytes(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// Copies a file, creating the target's folders.
void CopyFileTo(const std::string& from, const std::string& to);

// What the writer stores for a record and channel of a report file.
inline int64_t ReportValue(int record, int channel) {
    const int64_t value = (record + 1) * 1000LL + channel;
    return channel % 2 ? -value : value;
}

}  // namespace analyzer_test
