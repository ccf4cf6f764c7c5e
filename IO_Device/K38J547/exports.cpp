// The three exports of the K38J547 module.
#include "k38j547_config.h"
#include "module_exports.h"
#include "qz_module48.h"

extern "C" {

int GetAnalyzer(char* name) { return qz_kit::CopyAnalyzerName(name, "Tallyparse", qz_kit::kAnalyzerNameSize48); }

// The second template argument makes the object come out as IQZConfig48; the host returns it
// through ReleaseConfig.
IQZConfig48** GetConfig(IQZConfig48** out) { return qz_kit::CreateModelObject<CK38JCfg, IQZConfig48>(out); }

int ReleaseConfig(IQZConfig48* object) { return qz_kit::ReleaseModelObject(object); }
}
