#pragma once
// CReportDoc: an accumulation report file opened through its analyzer. The
// views read the report header and the values through the document's history
// file.
#include <string>

#include "acquisition/history_file.h"

class CReportDoc {
public:
    explicit CReportDoc(const acquisition::CAnalyzerRegistry& registry = acquisition::g_AnalyzerRegistry());

    // Opens the file; "文件打开失败" with the path and the analyzer's reason,
    // and false, when its analyzer cannot.
    bool OnOpenDocument(const std::string& path);

    bool IsOpened() const { return opened_; }
    acquisition::CHistoryFile& File() { return file_; }

private:
    acquisition::CHistoryFile file_;
    bool opened_ = false;
};
