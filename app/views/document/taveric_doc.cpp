/*
 * Holds a document's mode and its shared data manager and passes changes on to the registered
 * views. Mode and data are set before the views are called, because the views read both back from
 * the document while they build pages or take over data. The views are kept as plain pointers, so
 * a view must remove itself before it is destroyed.
 */
#include "views/document/taveric_doc.h"

#include <algorithm>

#include "acquisition/open_refusal.h"
#include "views/dialogs/dialog_message.h"
#include "views/document/open_refusals.h"
#include "views/document/taveric_view.h"

CTavericDoc::CTavericDoc(const acquisition::CAnalyzerRegistry& registry) : registry_(registry) {}

bool CTavericDoc::OnNewDocument() {
    m_nMode = kDocLive;
    for (CTavericView* view : views_) view->RebuildPages();
    return true;
}

bool CTavericDoc::OnOpenDocument(const std::string& path) {
    m_spData = std::make_shared<acquisition::CDataManager>(registry_);
    if (!m_spData->OpenFile(path)) {
        // An empty text means there is nothing to tell at this moment; the open fails all the
        // same.
        const std::string told = views::RefusalToTellNow({path, acquisition::OpenRefusalReason(m_spData->Analyzer())});
        if (!told.empty())
            views::dialogs::ShowViewMessage(nullptr, views::dialogs::MessageIcon::Warning, told, std::string());
        return false;
    }
    m_nMode = kDocFile;
    for (CTavericView* view : views_) view->RebuildPages();
    return true;
}

void CTavericDoc::AttachLiveData(std::shared_ptr<acquisition::CDataManager> data, acquisition::CQZEquip* owner) {
    m_spData = std::move(data);
    m_nMode = kDocLive;
    for (CTavericView* view : views_) view->AttachLiveData(m_spData);
    m_pOwner = owner;
}

void CTavericDoc::AddView(CTavericView* view) { views_.push_back(view); }

void CTavericDoc::RemoveView(CTavericView* view) { std::erase(views_, view); }

void CTavericDoc::RefreshViews() {
    for (CTavericView* view : views_) view->RefreshPages();
}
