#pragma once
// The exports of a report module, the form Recparse loads. Include this in the
// module that defines them, and only there.
#include "module_export_types.h"

extern "C" {
QZ_MODULE_EXPORT int GetAnalyzer(char* name);
QZ_MODULE_EXPORT IQZReportConfig** GetConfig(IQZReportConfig** out);
QZ_MODULE_EXPORT int ReleaseConfig(IQZReportConfig* object);
}
