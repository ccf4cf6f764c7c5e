#include "tools/accumulation/report_doc.h"

#include "acquisition/open_refusal.h"
#include "views/dialogs/dialog_message.h"
#include "views/document/document_texts.h"

CReportDoc::CReportDoc(const acquisition::CAnalyzerRegistry& registry) : file_(registry) {}

bool CReportDoc::OnOpenDocument(const std::string& path) {
    if (!file_.Open(path) || file_.Header() == nullptr) {
        views::dialogs::ShowViewMessage(
            nullptr, views::dialogs::MessageIcon::Warning,
            acquisition::OpenRefusalMessage(app_text::LoadString(views::kTextOpenFailed), path, file_.Analyzer()),
            std::string());
        return false;
    }
    opened_ = true;
    return true;
}
