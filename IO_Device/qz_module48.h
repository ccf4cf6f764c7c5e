#pragma once
// The exports of a module of the 48-operation form. Include this in the module
// that defines them, and only there.
#include "module_export_types.h"

extern "C" {
QZ_MODULE_EXPORT int GetAnalyzer(char* name);
QZ_MODULE_EXPORT IQZConfig48** GetConfig(IQZConfig48** out);
QZ_MODULE_EXPORT int ReleaseConfig(IQZConfig48* object);
}
