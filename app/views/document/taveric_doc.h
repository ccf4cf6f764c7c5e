#pragma once
// The history document: one history file opened from disk (mode 0) or the
// live data of one acquiring instrument (mode 1); mode 7 until either. The
// document holds no data itself: its views read everything through the one
// shared data manager, which a live document shares with its instrument.
#include <memory>
#include <string>
#include <vector>

#include "acquisition/data_manager.h"
#include "acquisition/engine_host.h"

namespace acquisition {
class CQZEquip;
}
class CTavericView;

enum DocumentMode : int { kDocFile = 0, kDocLive = 1, kDocNoData = 7 };

class CTavericDoc final : public acquisition::ILiveDocument {
public:
    explicit CTavericDoc(const acquisition::CAnalyzerRegistry& registry = acquisition::g_AnalyzerRegistry());

    int Mode() const { return m_nMode; }
    acquisition::CQZEquip* Owner() const { return m_pOwner; }
    const std::shared_ptr<acquisition::CDataManager>& Data() const { return m_spData; }

    // A live document: mode 1 and the views' pages built.
    bool OnNewDocument();
    // Opens the file with the analyzer of its extension; on failure says
    // "文件打开失败" with the path and the analyzer's reason, and leaves the
    // views without pages.
    bool OnOpenDocument(const std::string& path);
    // What the acquisition does with a new live document: the instrument's
    // data manager, its mode, the views given the data, the owner remembered.
    void AttachLiveData(std::shared_ptr<acquisition::CDataManager> data, acquisition::CQZEquip* owner);
    // The instrument forgets the document (its live frame closed).
    void ForgetOwner() { m_pOwner = nullptr; }
    // New live values: every view refreshes its pages.
    void RefreshViews() override;

    void AddView(CTavericView* view);
    void RemoveView(CTavericView* view);
    const std::vector<CTavericView*>& Views() const { return views_; }

private:
    const acquisition::CAnalyzerRegistry& registry_;
    int m_nMode = kDocNoData;
    acquisition::CQZEquip* m_pOwner = nullptr;
    std::shared_ptr<acquisition::CDataManager> m_spData;
    std::vector<CTavericView*> views_;
};
