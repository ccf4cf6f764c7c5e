#pragma once
// The document names the analyzer plug-ins register for their extensions:
// history files and accumulation reports.

namespace acquisition {

inline constexpr const char* kHistoryDocName = "Taveric";
inline constexpr const char* kReportDocName = "Lumaset";

}  // namespace acquisition
