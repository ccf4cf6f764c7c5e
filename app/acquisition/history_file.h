#pragma once
// One analyzer object opened on one file, chosen by the file's extension: the
// report document and the open dialog's preview read the report header of the
// file through it.
#include <string>

#include "acquisition/analyzer_registry.h"

namespace acquisition {

class CHistoryFile {
public:
    explicit CHistoryFile(const CAnalyzerRegistry& registry = g_AnalyzerRegistry());

    // Opens the file with a new object of the analyzer registered for its
    // extension; the previous object is deleted first. True when the analyzer
    // opened it; the header and name are then those of this file.
    bool Open(const std::string& path);

    // The analyzer object, null until an Open found an analyzer.
    IAnalyzer* Analyzer() const { return analyzer_.get(); }
    // The report header inside the analyzer object; null unless the last Open
    // succeeded (it never points into a deleted object).
    _tagReportHeader* Header() const { return header_; }
    // The path last given to Open.
    const std::string& Path() const { return path_; }
    // The model name the analyzer reported for the open file.
    const std::string& Name() const { return name_; }

private:
    const CAnalyzerRegistry& registry_;
    AnalyzerPtr analyzer_;
    _tagReportHeader* header_ = nullptr;
    std::string path_;
    std::string name_;
};

}  // namespace acquisition
