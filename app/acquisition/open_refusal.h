#pragma once
// Why a file did not open, as the user reads it: the reason its analyzer
// gives, with the system's own words when the system refused to open or read
// it (the documents tell it under the file's path, views/document/open_refusals.h).
#include <string>

class IAnalyzer;

namespace acquisition {

// The reason the analyzer gives for its last refused Open (empty when it
// gives none, or there was no analyzer).
std::string OpenRefusalReason(IAnalyzer* analyzer);

}  // namespace acquisition
