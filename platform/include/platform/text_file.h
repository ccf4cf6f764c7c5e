#pragma once
// Reading a whole file, and replacing one atomically: every file the programs
// write goes through this, so a crash never leaves a half-written file.
#include <string>

namespace platform {

enum class ReadResult { Ok, Missing, Failed };

// Reads the whole file into `content`. Missing: there is no such file (or no
// such folder); Failed: it exists but cannot be read (a folder, no permission).
ReadResult ReadWholeFile(const std::string& path, std::string& content);

// Writes `content` to a new file beside `path`, flushes it to disk and renames
// it over `path`, so `path` holds either its old or its new content, never a
// mix. An existing file keeps its permission bits. The folder is not created.
// On failure nothing is left behind and `path` is unchanged.
bool ReplaceFileAtomically(const std::string& path, const std::string& content);

}  // namespace platform
