// The exports of Recparse.so.
#include <iterator>

#include "analyzer_exports.h"
#include "module_folder.h"
#include "recparse.h"
#include "register_info/register_info.h"

TAVERIC_REGISTER_INFO(AnalyzerFactory, "Recparse", recparse::CreateRecparse)

extern "C" int GetFilter(std::vector<std::string>* extensions) {
    if (!extensions) return 0;
    for (const char* extension : recparse::kReportExtensions) extensions->push_back(extension);
    return static_cast<int>(std::size(recparse::kReportExtensions));
}

extern "C" void GetDocString(std::string* docName) {
    if (docName) *docName = recparse::kDocString;
}

// The modules of the IO_Device folder beside the program that serve Recparse.
extern "C" int GetDevice(std::vector<std::string>* models) {
    return analyzer_modules::AppendModulesAnswering(analyzer_modules::ModuleFolder(), recparse::kRecparseName, models);
}
