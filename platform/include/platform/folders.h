#pragma once
#include <string>

namespace platform {

// The environment variable that overrides the program folder; every test sets it
// to a temporary folder of its own.
inline constexpr const char* kProgramFolderVariable = "TAVERIC_PROGRAM_DIR";

// The folder of the running program with a trailing '/': the override above when
// it is set (a '/' is appended when missing), else the folder of /proc/self/exe.
// Plug-ins that call it get the host program's folder. Empty when neither is
// available.
std::string ProgramFolder();

// The user's application-data folder with a trailing '/': $XDG_DATA_HOME when
// set and absolute, else ~/.local/share ($HOME, or the password database when
// HOME is unset or empty). Not created here. Empty when there is no home folder.
std::string ApplicationDataFolder();

// Joins folder and name with exactly one '/' between them ("/a/" + "/b" is
// "/a/b", "/" + "b" is "/b"); an empty folder gives the name unchanged.
std::string JoinPath(const std::string& folder, const std::string& name);

// Whether two paths name one file: the same file on disk (links and hard links
// included) or, for a file not yet written, the same path once resolved.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace platform
