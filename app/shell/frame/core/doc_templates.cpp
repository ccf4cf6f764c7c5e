#include "shell/frame/core/doc_templates.h"

#include "acquisition/analyzer_registry.h"
#include "acquisition/file_extension.h"
#include "shell/frame/core/resource_text.h"
#include "shell/frame/core/user_prompt.h"

namespace frame {

void DocTemplates::Add(DocTemplate docTemplate) { templates_.push_back(std::move(docTemplate)); }

const DocTemplate* DocTemplates::Find(std::string_view docName) const {
    for (const DocTemplate& t : templates_) {
        if (t.docName == docName) return &t;
    }
    return nullptr;
}

bool ReportViewNotAvailable(const std::string& docName, const std::string& path) {
    UserPrompt().Inform(FormatText(LoadString(IDS_VIEW_NOT_AVAILABLE), {docName, path}), LoadString(IDS_NOTE));
    return false;
}

DocTemplates ProgramDocTemplates() {
    DocTemplates templates;
    for (const char* name : {kHistoryDocName, kReportDocName}) {
        const std::string docName = name;
        templates.Add({docName, [docName](const std::string& path) { return ReportViewNotAvailable(docName, path); }});
    }
    return templates;
}

bool OpenByExtension(const std::string& path, const acquisition::CAnalyzerRegistry& registry,
                     const DocTemplates& templates) {
    const std::string docName = registry.GetDocStringForExt(acquisition::ExtensionOf(path));
    if (docName.empty()) return false;
    const DocTemplate* docTemplate = templates.Find(docName);
    return docTemplate != nullptr && docTemplate->open(path);
}

}  // namespace frame
