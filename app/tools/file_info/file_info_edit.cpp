#include "tools/file_info/file_info_edit.h"

#include <cstring>

#include "tools/file_info/owned_fields.h"

namespace file_info {

FileInfoEdit::FileInfoEdit(std::shared_ptr<acquisition::CDataManager> data, DataLock lock)
    : data_(std::move(data)), lock_(std::move(lock)) {
    if (!data_ || data_->Config() == nullptr) return;
    {
        const auto held = Lock();
        circle_ = *data_->Config();
    }
    display_.emplace(circle_, data_->Identity());
    file_.emplace(circle_, data_->Path(), data_->Identity());
}

std::unique_lock<std::mutex> FileInfoEdit::Lock() const { return lock_ ? lock_() : std::unique_lock<std::mutex>(); }

void FileInfoEdit::RestoreDefaults(const _tagViewDef& defaults) {
    if (!HasData()) return;
    display_->RestoreDefaults(defaults);
    _tagCircleDef circle = ReadCircleDef(circle_);
    std::memcpy(&circle, &defaults.CircleGraphCircleType, sizeof circle);
    WriteCircleDef(circle_, circle);
}

StoreResult FileInfoEdit::Apply(const GeneralFields& general, const ChannelFields& channel, const _tagCircleDef& circle,
                                std::string_view alias) {
    if (!HasData()) return StoreResult::Stored;
    const StoreResult stored = display_->Store(general, channel);
    if (stored != StoreResult::Stored) return stored;
    auto work = std::make_unique<_tagDevConfig>(display_->Copy());
    WriteCircleDef(*work, circle);
    file_->EditAlias(alias);
    std::memcpy(work->Alias, file_->Alias(), sizeof work->Alias);
    const auto held = Lock();
    WriteOwnedFields(*work, *data_->Config());
    return StoreResult::Stored;
}

acquisition::FileFault FileInfoEdit::ApplySettings() {
    IAnalyzer* analyzer = data_ ? data_->Analyzer() : nullptr;
    if (analyzer == nullptr || !HasData()) return {};
    const auto held = Lock();
    analyzer->ApplySettings();
    return data_->WriteFault();
}

}  // namespace file_info
