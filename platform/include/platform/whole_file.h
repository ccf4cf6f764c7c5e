#pragma once
// Reading a whole file, text or binary, into memory.
#include <string>

namespace platform {

enum class ReadResult { Ok, Missing, Failed };

// Reads the whole file into `content`. Missing: there is no such file (or no
// such folder); Failed: it exists but cannot be read (a folder, no permission),
// with errno telling why.
ReadResult ReadWholeFile(const std::string& path, std::string& content);

}  // namespace platform
