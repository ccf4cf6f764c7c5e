#pragma once
// Where the data manager finds saved instrument configurations and puts its
// temporary stores.
#include <string>

#include "acquisition/save_outcome.h"

namespace acquisition {

// The product's application-data folder with a trailing '/' (it holds the
// saved instrument configurations); empty when there is no application-data
// folder. Not created here.
std::string ProductDataFolder();

// The "Data" folder of the product's application-data folder, with a trailing
// '/', where the temporary stores of live acquisition, upload and clock
// synchronisation lie; empty when there is no application-data folder.
std::string TempStoreFolder();

// The path of the next temporary store, "temp%d.tmp" in TempStoreFolder(),
// numbered per process from 1; the folder is created when missing. Empty when
// the folder cannot be made; `fault` then names it and the system's reason.
std::string NextTempStorePath(FileFault* fault = nullptr);

// Whether `path` is one NextTempStorePath gives, of this process or another;
// `folder` is TempStoreFolder() (asked once by a caller that asks often).
bool IsTempStorePath(const std::string& path, const std::string& folder);

}  // namespace acquisition
