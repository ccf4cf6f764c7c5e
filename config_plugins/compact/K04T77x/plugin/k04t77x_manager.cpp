/*
 * Presents the device's pages to the host and passes transfers, buffers and settings on to the
 * device unchanged. The host counts only pages that can be created, so its index is first
 * translated into a page kind, which then selects a row of the page table. Created pages edit the
 * device's own image, and weak pointers to them tell whether the host has destroyed them since.
 */
#include "k04t77x_manager.h"

#include <QString>

#include "k04t77x_pages.h"
#include "text_ids.h"

namespace k04t77x {
namespace {

struct PageRow {
    int kind;
    int captionId;
    CCfgDlg* (*create)(QWidget*, K04T77xImage&, const cfg::TextTable&);  // nullptr: no page yet
};

// By page kind.
constexpr PageRow kPageTable[] = {
    {kInputPage, text::kCaptionInput, CreateInputPage},
    {kMathPage, text::kCaptionMath, nullptr},
    {kRecordPage, text::kCaptionRecord, CreateRecordPage},
};

}  // namespace

CK04T77xManager::CK04T77xManager(const cfg::TextTable& texts) : texts_(texts), device_(texts.language) {}

// Runs before the members are destroyed, so pages are deleted while the image they refer to still
// exists.
CK04T77xManager::~CK04T77xManager() {
    // A page whose window the host already destroyed is gone; the others go now.
    for (auto& page : pages_) delete page.data();
}

// With input, math and record present, index 1 skips math and gives record. An index out of range,
// negative ones included, gives -1.
int CK04T77xManager::PageKind(int index) const {
    int shown = 0;
    for (int i = 0; i < device_.GetPageCount(); ++i) {
        const int kind = device_.PageKindAt(i);
        if (kind < 0 || kind >= static_cast<int>(std::size(kPageTable)) || kPageTable[kind].create == nullptr) continue;
        if (shown++ == index) return kind;
    }
    return -1;
}

int CK04T77xManager::GetPageCount() {
    int count = 0;
    while (PageKind(count) >= 0) ++count;
    return count;
}

QWidget* CK04T77xManager::CreatePage(int index, QWidget* parent) {
    const int kind = PageKind(index);
    // A live page is not created twice. Once the host destroys it, its QPointer becomes null and
    // the slot can be filled again.
    if (kind < 0 || index >= static_cast<int>(pages_.size()) || !pages_[index].isNull()) return nullptr;
    const PageRow& row = kPageTable[kind];
    CCfgDlg* page = row.create(parent, device_.Image(), texts_);
    page->setWindowTitle(QString::fromUtf8(texts_.Text(row.captionId)));
    page->hide();
    page->LoadPage();
    pages_[index] = page;
    return page;
}

int CK04T77xManager::Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) {
    return device_.Upload(link, progress, cancel);
}

int CK04T77xManager::Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) {
    return device_.Download(link, progress, cancel);
}

int CK04T77xManager::GetConfigSize() { return device_.GetConfigSize(); }

int CK04T77xManager::LoadFromBuffer(const char* data, unsigned length) { return device_.LoadFromBuffer(data, length); }

int CK04T77xManager::SaveToBuffer(char* data, unsigned length) { return device_.SaveToBuffer(data, length); }

int CK04T77xManager::InitDefault() { return device_.InitDefault(); }

int CK04T77xManager::SetMode(int mode) { return device_.SetMode(mode); }

int CK04T77xManager::SetVersion(std::string version) { return device_.SetVersion(std::move(version)); }

}  // namespace k04t77x
