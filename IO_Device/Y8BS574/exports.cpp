// The three exports of the Y8BS574 module.
#include "module_exports.h"
#include "qz_module48.h"
#include "y8bs574_config.h"

extern "C" {

// The host passes a bare pointer without a length, so the size of its name buffer is fixed by the
// constant.
int GetAnalyzer(char* name) { return qz_kit::CopyAnalyzerName(name, "Tallyparse", qz_kit::kAnalyzerNameSize48); }

IQZConfig48** GetConfig(IQZConfig48** out) { return qz_kit::CreateModelObject<CY8BS574Cfg, IQZConfig48>(out); }

int ReleaseConfig(IQZConfig48* object) { return qz_kit::ReleaseModelObject(object); }
}
