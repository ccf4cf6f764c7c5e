#pragma once
// What every instrument module exports, by name and with C linkage, and what a
// host looks up with dlsym. A module of the 38-operation form includes
// qz_module.h, one of the 48-operation form qz_module48.h, a report module
// qz_report_module.h; hosts use the function types below.
#include "config48_interface.h"
#include "config_interface.h"
#include "report_config_interface.h"

// Marks a module's exported functions (everything else stays hidden).
#define QZ_MODULE_EXPORT __attribute__((visibility("default")))

namespace qz_module {

inline constexpr const char* kGetAnalyzerSymbol = "GetAnalyzer";
inline constexpr const char* kGetConfigSymbol = "GetConfig";
inline constexpr const char* kReleaseConfigSymbol = "ReleaseConfig";

// The buffer a host hands to GetAnalyzer: zeroed, 16 bytes. Modules write the
// name of the analyzer that may use them and a 0 byte.
inline constexpr int kAnalyzerNameBufferSize = 16;

// GetAnalyzer (name buffer) -> the result of the copy.
using GetAnalyzerFn = int (*)(char* name);

// GetConfig (out) -> out: stores a new zero-filled object, or null when it
// cannot be made; the module's live-object count grows either way.
using GetConfigFn = IQZConfig** (*)(IQZConfig** out);
using GetConfig48Fn = IQZConfig48** (*)(IQZConfig48** out);
using GetReportConfigFn = IQZReportConfig** (*)(IQZReportConfig** out);

// ReleaseConfig (object) -> objects of the module still alive. A null object
// only reports the count. The host may unload the module when it is 0.
using ReleaseConfigFn = int (*)(IQZConfig* object);
using ReleaseConfig48Fn = int (*)(IQZConfig48* object);
using ReleaseReportConfigFn = int (*)(IQZReportConfig* object);

}  // namespace qz_module
