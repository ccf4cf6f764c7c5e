/*
 * Holds copies of the block while the dialog is open and merges them into the real one on OK, in a
 * single EditConfig call.
 */
#include "tools/file_info/file_info_edit.h"

#include <cstring>

#include "tools/file_info/owned_fields.h"

namespace file_info {

FileInfoEdit::FileInfoEdit(std::shared_ptr<acquisition::CDataManager> data) : data_(std::move(data)) {
    if (!data_ || data_->Config() == nullptr) return;
    circle_ = *data_->Config();
    display_.emplace(circle_, data_->Identity());
    // FilePageRules keeps a reference to circle_, so this object must stay where it is: a copy or
    // move would still refer to the old circle_.
    file_.emplace(circle_, data_->Path(), data_->Identity());
}

void FileInfoEdit::RestoreDefaults(const _tagViewDef& defaults) {
    if (!HasData()) return;
    display_->RestoreDefaults(defaults);
    _tagCircleDef circle = ReadCircleDef(circle_);
    // One copy fills the whole struct, so the fields from CircleGraphCircleType on must match
    // _tagCircleDef in order and size.
    std::memcpy(&circle, &defaults.CircleGraphCircleType, sizeof circle);
    WriteCircleDef(circle_, circle);
}

StoreResult FileInfoEdit::Apply(const GeneralFields& general, const ChannelFields& channel, const _tagCircleDef& circle,
                                std::string_view alias) {
    if (!HasData()) return StoreResult::Stored;
    const StoreResult stored = display_->Store(general, channel);
    if (stored != StoreResult::Stored) return stored;
    // Starts from the display page's block and lays the circle settings and the alias over it.
    auto work = std::make_unique<_tagDevConfig>(display_->Copy());
    WriteCircleDef(*work, circle);
    file_->EditAlias(alias);
    std::memcpy(work->Alias, file_->Alias(), sizeof work->Alias);
    data_->EditConfig([&work](_tagDevConfig& block) { WriteOwnedFields(*work, block); });
    return StoreResult::Stored;
}

acquisition::FileFault FileInfoEdit::ApplySettings() {
    if (!HasData()) return {};
    return data_->ApplySettings();
}

}  // namespace file_info
