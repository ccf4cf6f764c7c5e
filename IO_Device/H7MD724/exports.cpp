/*
 * Exports the C entry points that give a host the analyzer name, create a CH7MD724Cfg and release
 * it.
 */
#include "h7md724_config.h"
#include "module_exports.h"
#include "qz_module.h"

extern "C" {
int GetAnalyzer(char* name) { return qz_kit::CopyAnalyzerName(name, "Plotparse", qz_kit::kAnalyzerNameSize38); }
IQZConfig** GetConfig(IQZConfig** out) { return qz_kit::CreateModelObject<CH7MD724Cfg>(out); }
int ReleaseConfig(IQZConfig* object) { return qz_kit::ReleaseModelObject(object); }
}
