/*
 * Opens a report file through its analyzer and counts it as opened when its header is there too; a
 * failure is told to the user if there is a text for it.
 */
#include "tools/accumulation/report_doc.h"

#include "acquisition/open_refusal.h"
#include "views/dialogs/dialog_message.h"
#include "views/document/open_refusals.h"

CReportDoc::CReportDoc(const acquisition::CAnalyzerRegistry& registry) : file_(registry) {}

bool CReportDoc::OnOpenDocument(const std::string& path) {
    if (!file_.Open(path) || file_.Header() == nullptr) {
        const std::string told = views::RefusalToTellNow({path, acquisition::OpenRefusalReason(file_.Analyzer())});
        if (!told.empty())
            views::dialogs::ShowViewMessage(nullptr, views::dialogs::MessageIcon::Warning, told, std::string());
        return false;
    }
    opened_ = true;
    return true;
}
