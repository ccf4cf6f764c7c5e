#include "acquisition/history_file.h"

#include "acquisition/file_extension.h"

namespace acquisition {

CHistoryFile::CHistoryFile(const CAnalyzerRegistry& registry) : registry_(registry) {}

bool CHistoryFile::Open(const std::string& path) {
    path_ = path;
    // The header and name belong to the object about to be replaced.
    header_ = nullptr;
    name_.clear();
    analyzer_ = registry_.CreateAnalyzer(registry_.AnalyzerForExtension(ExtensionOf(path)));
    if (!analyzer_) return false;
    if (!analyzer_->Open(path)) return false;
    name_ = analyzer_->GetModelName();
    header_ = &analyzer_->ReportHeader();
    return true;
}

}  // namespace acquisition
