#pragma once
// What an analyzer plug-in exports, by name and with C linkage, each taking its
// output through a reference or pointer that the main program owns. The main
// program looks them up with dlsym; a plug-in includes this header where it
// defines them (GetRegisterInfo through common/register_info).
#include <string>
#include <vector>

#include "analyzer_interface.h"

#define ANALYZER_EXPORT __attribute__((visibility("default")))

namespace analyzer_exports {

inline constexpr const char* kGetRegisterInfoSymbol = "GetRegisterInfo";
inline constexpr const char* kGetFilterSymbol = "GetFilter";
inline constexpr const char* kGetDocStringSymbol = "GetDocString";
inline constexpr const char* kGetDeviceSymbol = "GetDevice";

// Required: the analyzer's name and its factory.
using GetRegisterInfoFn = void (*)(std::string& name, AnalyzerFactory* factory);
// Optional, together with GetDocString: appends the file extensions (without the
// dot) that this analyzer opens; the number appended.
using GetFilterFn = int (*)(std::vector<std::string>* extensions);
// Optional, together with GetFilter: the document-template name of those files.
using GetDocStringFn = void (*)(std::string* docName);
// Optional: appends the model keys this analyzer serves; the number appended.
using GetDeviceFn = int (*)(std::vector<std::string>* models);

}  // namespace analyzer_exports

extern "C" {
ANALYZER_EXPORT void GetRegisterInfo(std::string& name, AnalyzerFactory* factory);
ANALYZER_EXPORT int GetFilter(std::vector<std::string>* extensions);
ANALYZER_EXPORT void GetDocString(std::string* docName);
ANALYZER_EXPORT int GetDevice(std::vector<std::string>* models);
}
