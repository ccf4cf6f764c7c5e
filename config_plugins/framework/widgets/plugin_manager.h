#pragma once
// One device manager for every configuration plug-in: a page table over the
// model's device logic (its Core). The Core holds the image and does the
// transfers and files; the manager forwards those slots to it and creates the
// pages of the kinds the Core says are present, in the table's order. The
// manager keeps its own copy of the rows, so a family may build them for the
// model it serves.
//
// A Core offers KindPresent(kind), Config() (the object the pages point at),
// and the slots Upload, Download, GetConfigSize, LoadFromBuffer, SaveToBuffer,
// InitDefault, SetMode and SetVersion with IDevManager's meaning; a Core whose
// pages command the instrument also offers SetCommandLink, and one that can
// say why a transfer was refused offers LastError(); one whose Download
// honours cancel between blocks says so with kDownloadCancellable, and one
// that commits a download says with CommitInDoubt() whether a stop came after
// its commit frame went out; one that takes a firmware version it never uses
// says so with VersionMatters(), one that keeps change marks in its image
// offers ClearChangeMarks, and one that can never upload says why with
// WhyNoUpload().
#include <QPointer>
#include <QString>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cfg_dlg.h"
#include "dev_manager_interface.h"
#include "text_table.h"

namespace cfg {

template <class Core>
struct PageRow {
    int kind;
    int captionId;
    CCfgDlg* (*create)(QWidget* parent, Core& core, const TextTable& texts);  // nullptr: no page yet
};

template <class Core>
class CPluginManager final : public IDevManager {
public:
    template <class... CoreArgs>
    CPluginManager(std::span<const PageRow<Core>> pages, const TextTable& texts, CoreArgs&&... coreArgs)
        : pages_(pages.begin(), pages.end()),
          texts_(texts),
          core_(std::forward<CoreArgs>(coreArgs)...),
          created_(pages.size()) {}

    ~CPluginManager() override {
        // A page whose window the host already destroyed is gone; the others go now.
        for (auto& page : created_) delete page.data();
    }

    int GetPageCount() override {
        int count = 0;
        while (RowAt(count) != nullptr) ++count;
        return count;
    }

    QWidget* CreatePage(int index, QWidget* parent) override {
        const PageRow<Core>* row = RowAt(index);
        if (row == nullptr || !created_[static_cast<std::size_t>(index)].isNull()) return nullptr;
        CCfgDlg* page = row->create(parent, core_, texts_);
        page->setWindowTitle(QString::fromUtf8(texts_.Text(row->captionId)));
        page->hide();
        page->LoadPage();
        created_[static_cast<std::size_t>(index)] = page;
        return page;
    }

    int Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) override {
        return core_.Upload(link, progress, cancel);
    }
    int Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) override {
        return core_.Download(link, progress, cancel);
    }
    int GetConfigSize() override { return core_.GetConfigSize(); }
    int LoadFromBuffer(const char* data, unsigned length) override { return core_.LoadFromBuffer(data, length); }
    int SaveToBuffer(char* data, unsigned length) override { return core_.SaveToBuffer(data, length); }
    int InitDefault() override { return core_.InitDefault(); }
    int SetMode(int mode) override { return core_.SetMode(mode); }
    int SetVersion(std::string version) override { return core_.SetVersion(std::move(version)); }
    void SetCommandLink(ICommandLink* link) override {
        if constexpr (requires(Core & core) { core.SetCommandLink(link); }) core_.SetCommandLink(link);
    }
    int CanCancelDownload() override {
        if constexpr (requires { Core::kDownloadCancellable; }) return Core::kDownloadCancellable ? 1 : 0;
        return 0;
    }
    int VersionMatters() override {
        if constexpr (requires(const Core& core) { bool(core.VersionMatters()); })
            return core_.VersionMatters() ? 1 : 0;
        return 1;
    }
    void ClearChangeMarks(char* data, unsigned length) override {
        if constexpr (requires(const Core& core) { core.ClearChangeMarks(data, length); })
            core_.ClearChangeMarks(data, length);
    }
    int CommitInDoubt() override {
        if constexpr (requires(const Core& core) { bool(core.CommitInDoubt()); }) return core_.CommitInDoubt() ? 1 : 0;
        return 0;
    }
    std::string WhyNoUpload() override {
        if constexpr (requires(const Core& core) { std::string(core.WhyNoUpload()); }) return core_.WhyNoUpload();
        return {};
    }
    std::string LastMessage() override {
        if constexpr (requires(const Core& core) { std::string(core.LastError()); }) return core_.LastError();
        return {};
    }

    Core& core() { return core_; }

private:
    // The index-th row, counting the rows with a page whose kind is present.
    const PageRow<Core>* RowAt(int index) const {
        int shown = 0;
        for (const PageRow<Core>& row : pages_) {
            if (row.create == nullptr || !core_.KindPresent(row.kind)) continue;
            if (shown++ == index) return &row;
        }
        return nullptr;
    }

    std::vector<PageRow<Core>> pages_;
    const TextTable& texts_;
    Core core_;
    std::vector<QPointer<CCfgDlg>> created_;
};

}  // namespace cfg
