// The exports of one family analyzer plug-in, built once as Plotparse.so and
// once as Tallyparse.so: FAMILY names the Family, FAMILY_NAME its name.
#include <string_view>

#include "analyzer_exports.h"
#include "family.h"
#include "family_analyzer.h"
#include "register_info/register_info.h"

namespace {

constexpr const plotparse::Family& kFamily = plotparse::FAMILY;
static_assert(std::string_view(kFamily.analyzerName) == FAMILY_NAME);

std::unique_ptr<IAnalyzer> CreateAnalyzerObject() { return plotparse::CreateFamilyAnalyzer(kFamily); }

}  // namespace

TAVERIC_REGISTER_INFO(AnalyzerFactory, FAMILY_NAME, CreateAnalyzerObject)

// The data files and saved configurations of the family's modules.
extern "C" int GetFilter(std::vector<std::string>* extensions) {
    return plotparse::AppendFamilyFileTypes(kFamily, extensions);
}

extern "C" void GetDocString(std::string* docName) {
    if (docName) *docName = plotparse::kHistoryDocString;
}

// The models of the family's modules in the IO_Device folder.
extern "C" int GetDevice(std::vector<std::string>* models) { return plotparse::AppendFamilyModels(kFamily, models); }
