#pragma once
#include <string>

namespace testing_support {

// A folder made under $TMPDIR (or /tmp) and removed with everything in it when
// the object goes away.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "taveric");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, without a trailing '/'.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The program folder and XDG_DATA_HOME that the test main set up for this process.
std::string TestProgramFolder();

// Puts a copy of the shared library `from` at `to` (its folder made): copied
// beside it and renamed over the name, so that a library an earlier test of
// this process loaded from `to` stays intact (writing over a loaded library
// breaks the process). A library still loaded under that name is what dlopen
// hands out again.
void InstallLibrary(const std::string& from, const std::string& to);

}  // namespace testing_support
