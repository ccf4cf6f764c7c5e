#pragma once
// The test's Analyzer folder in its own program folder, filled with the fake
// plug-ins built for these tests.
#include <string>

#include "fake_analyzer_control.h"

namespace acquisition_test {

// Fixture libraries, as built.
inline constexpr const char* kAlpha = "acquisition_fake_alpha.so";
inline constexpr const char* kBeta = "acquisition_fake_beta.so";
inline constexpr const char* kAlphaLive = "acquisition_fake_live.so";
inline constexpr const char* kBadEmptyName = "acquisition_bad_empty_name.so";
inline constexpr const char* kBadNullFactory = "acquisition_bad_null_factory.so";
inline constexpr const char* kNoRegister = "acquisition_no_register.so";

// ProgramFolder() + "Analyzer/", emptied when the object is made.
class AnalyzerFolder {
public:
    AnalyzerFolder();
    const std::string& path() const { return path_; }

    // Copies a fixture library to `relative` (subfolders are made); the full path.
    std::string Place(const std::string& library, const std::string& relative) const;
    // Writes a file with this content to `relative`; the full path.
    std::string PlaceText(const std::string& relative, const std::string& content) const;

private:
    std::string path_;
};

// True while the library at this path is loaded in the process.
bool IsLoaded(const std::string& path);

// The control block of a loaded fake analyzer plug-in, reset to its defaults
// (null when the library is not loaded).
FakeAnalyzerControl* ResetControl(const std::string& path);

}  // namespace acquisition_test
