/*
 * Puts one instrument's link and the data store of its current file behind the HistorySource
 * interface. Open makes the link and CreateStore makes the store with its analyzer; listing,
 * uploading and saving then use both. Without a store, or where needed its analyzer, the calls
 * answer with a zero, an empty value or a failure, so CreateStore has to come first.
 */
#include "devices/upload/history_source.h"

#include "acquisition/identity.h"
#include "acquisition/link_failure.h"

namespace devices {

InstrumentHistory::InstrumentHistory(const CModbusR::_tagCommParam& param, int address, int recordInterval,
                                     const acquisition::CAnalyzerRegistry& registry)
    : param_(param), address_(address), recordInterval_(recordInterval), registry_(registry) {}

// An open link is reused as it stands; otherwise a new CModbusR replaces the old one and gets its
// address and interval before it is opened.
int InstrumentHistory::Open() {
    if (link_ && link_->IsOpen()) return CModbusR::kOpened;
    link_ = std::make_unique<CModbusR>(&param_);
    link_->SetEquipIdentity(address_, recordInterval_);
    return link_->OpenModbusR();
}

std::string InstrumentHistory::OpenFailureDetail() { return link_ ? acquisition::LinkOpenFailureDetail(*link_) : ""; }

void InstrumentHistory::Close() {
    // The link object is closed but kept, and the next Open replaces it.
    if (link_) link_->CloseModbusR();
    // What it held is saved or reported by now; a retry reads the file again.
    data_.reset();
}

std::string InstrumentHistory::ReadIdentity() { return acquisition::ReadIdentity(link_.get()); }

bool InstrumentHistory::CreateStore(const std::string& identity) {
    // The new manager takes the old one's place before the store is created, so earlier data is
    // let go even when this returns false.
    data_ = std::make_shared<acquisition::CDataManager>(registry_);
    return data_->CreateTempStore(identity, acquisition::DataMode::Upload);
}

int InstrumentHistory::FileCount() {
    return data_ && data_->Analyzer() ? data_->Analyzer()->GetHistoryFileCount(link_.get()) : 0;
}

bool InstrumentHistory::FileInfo(int index, uint32_t* startEnd) {
    return data_ && data_->Analyzer() && data_->Analyzer()->GetHistoryFileInfo(link_.get(), index, startEnd) != 0;
}

int InstrumentHistory::FileType() { return data_ && data_->Analyzer() ? data_->Analyzer()->GetHistoryFileType() : 0; }

int InstrumentHistory::UploadFile(uint64_t fileStart, std::atomic<int>* progress, std::atomic<int>* cancel) {
    // 1 is the failure result, the same one a failed upload gives.
    if (!data_ || !data_->Analyzer()) return 1;
    const int result = data_->Analyzer()->UploadHistoryFile(link_.get(), fileStart, progress, cancel);
    if (result == 0) data_->AdoptAnalyzerConfig();
    return result;
}

int InstrumentHistory::UploadRange(uint64_t fileKey, int fileType, uint64_t from, uint64_t to,
                                   std::atomic<int>* progress, std::atomic<int>* cancel) {
    return data_ ? data_->UploadHistoryRange(link_.get(), fileKey, fileType, from, to, progress, cancel) : 1;
}

const _tagDevConfig* InstrumentHistory::Config() { return data_ ? data_->Config() : nullptr; }

acquisition::FileFault InstrumentHistory::StoreFault() {
    return data_ ? data_->StoreFault() : acquisition::FileFault{};
}

bool InstrumentHistory::Save(const std::string& path) { return data_ && data_->SaveFile(path, 0, 0); }

std::string InstrumentHistory::FileExtension() { return data_ ? data_->GetFileExt() : std::string(); }

void InstrumentHistory::Reset() {
    // Clears the analyzer's data only; the store and the link stay for the calls that follow.
    if (data_ && data_->Analyzer()) data_->Analyzer()->ResetData();
}

}  // namespace devices
