#pragma once
// The document templates of the program, by document name: "Taveric" for
// history documents and "Lumaset" for accumulation reports. The analyzer
// plug-ins name these in their document strings; a path is opened through the
// template that its extension's document name selects.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/document_names.h"

namespace acquisition {
class CAnalyzerRegistry;
}

namespace frame {

using acquisition::kHistoryDocName;
using acquisition::kReportDocName;

struct DocTemplate {
    std::string docName;
    // Opens the path as a visible document; false when it did not open (the
    // template has told the user why).
    std::function<bool(const std::string& path)> open;
};

class DocTemplates {
public:
    void Add(DocTemplate docTemplate);
    // The template of exactly this document name; null when none.
    const DocTemplate* Find(std::string_view docName) const;

private:
    std::vector<DocTemplate> templates_;
};

// The program's two templates: history files open through `openHistory`
// (the history document), report files through `openReport` (the
// accumulation report document).
DocTemplates ProgramDocTemplates(std::function<bool(const std::string& path)> openHistory,
                                 std::function<bool(const std::string& path)> openReport);

// Opens a path through the template its extension selects. False when no
// template matches (nothing happens then) or the template did not open it.
bool OpenByExtension(const std::string& path, const acquisition::CAnalyzerRegistry& registry,
                     const DocTemplates& templates);

}  // namespace frame
