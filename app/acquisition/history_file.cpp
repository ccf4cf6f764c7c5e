#include "acquisition/history_file.h"

#include "acquisition/file_extension.h"

namespace acquisition {

CHistoryFile::CHistoryFile(const CAnalyzerRegistry& registry) : _registry(registry) {}

bool CHistoryFile::Open(const std::string& path) {
    _path = path;
    // The header and name belong to the object about to be replaced.
    _header = nullptr;
    _name.clear();
    _analyzer = _registry.CreateAnalyzer(_registry.AnalyzerForExtension(ExtensionOf(path)));
    if (!_analyzer) return false;
    if (!_analyzer->Open(path)) return false;
    _name = _analyzer->GetModelName();
    _header = &_analyzer->ReportHeader();
    return true;
}

}  // namespace acquisition
