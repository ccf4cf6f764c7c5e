#pragma once
// Why a file did not open, as the user reads it: the file's path and the
// reason its analyzer gives, with the system's own words when the system
// refused to open or read it.
#include <string>

class IAnalyzer;

namespace acquisition {

// The reason the analyzer gives for its last refused Open (empty when it
// gives none, or there was no analyzer).
std::string OpenRefusalReason(IAnalyzer* analyzer);

// `failed` (the caller's own "could not open" text), then the path and the
// analyzer's reason, each on a line of its own.
std::string OpenRefusalMessage(const std::string& failed, const std::string& path, IAnalyzer* analyzer);

}  // namespace acquisition
