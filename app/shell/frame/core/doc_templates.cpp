#include "shell/frame/core/doc_templates.h"

#include "acquisition/analyzer_registry.h"
#include "acquisition/file_extension.h"
#include "shell/frame/core/shell_texts.h"
#include "shell/frame/core/user_prompt.h"
#include "text/common_texts.h"

namespace frame {

void DocTemplates::Add(DocTemplate docTemplate) { templates_.push_back(std::move(docTemplate)); }

const DocTemplate* DocTemplates::Find(std::string_view docName) const {
    for (const DocTemplate& t : templates_) {
        if (t.docName == docName) return &t;
    }
    return nullptr;
}

bool ReportViewNotAvailable(int messageId, const std::string& path) {
    UserPrompt().Inform(app_text::FormatText(app_text::LoadString(messageId), {path}),
                        app_text::LoadString(app_text::IDS_NOTE));
    return false;
}

DocTemplates ProgramDocTemplates(std::function<bool(const std::string& path)> openHistory) {
    DocTemplates templates;
    templates.Add({kHistoryDocName, std::move(openHistory)});
    templates.Add({kReportDocName, [](const std::string& path) {
                       return ReportViewNotAvailable(IDS_REPORT_VIEW_NOT_AVAILABLE, path);
                   }});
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
