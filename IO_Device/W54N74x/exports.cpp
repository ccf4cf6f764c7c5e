/*
 * Gives the host the analyzer name "Plotparse" and creates and releases CW54N74xCfg objects
 * through three C functions.
 */
#include "module_exports.h"
#include "qz_module.h"
#include "w54n74x_config.h"

extern "C" {
int GetAnalyzer(char* name) { return qz_kit::CopyAnalyzerName(name, "Plotparse", qz_kit::kAnalyzerNameSize38); }
IQZConfig** GetConfig(IQZConfig** out) { return qz_kit::CreateModelObject<CW54N74xCfg>(out); }
int ReleaseConfig(IQZConfig* object) { return qz_kit::ReleaseModelObject(object); }
}
