/*
 * Opens a path by looking its extension up in the analyzer registry, which gives a document name,
 * and handing the path to the template stored under that name.
 */
#include "shell/frame/core/doc_templates.h"

#include "acquisition/analyzer_registry.h"
#include "acquisition/file_extension.h"

namespace frame {

void DocTemplates::Add(DocTemplate docTemplate) { templates_.push_back(std::move(docTemplate)); }

// The pointer goes into the vector, so a later Add can invalidate it.
const DocTemplate* DocTemplates::Find(std::string_view docName) const {
    for (const DocTemplate& t : templates_) {
        if (t.docName == docName) return &t;
    }
    return nullptr;
}

DocTemplates ProgramDocTemplates(std::function<bool(const std::string& path)> openHistory,
                                 std::function<bool(const std::string& path)> openReport) {
    DocTemplates templates;
    templates.Add({kHistoryDocName, std::move(openHistory)});
    templates.Add({kReportDocName, std::move(openReport)});
    return templates;
}

// An extension without a document name, a name without a template and a failed open all return
// false alike.
bool OpenByExtension(const std::string& path, const acquisition::CAnalyzerRegistry& registry,
                     const DocTemplates& templates) {
    const std::string docName = registry.GetDocStringForExt(acquisition::ExtensionOf(path));
    if (docName.empty()) return false;
    const DocTemplate* docTemplate = templates.Find(docName);
    return docTemplate != nullptr && docTemplate->open(path);
}

}  // namespace frame
