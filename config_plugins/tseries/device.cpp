#include "tseries_device.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "block_comm.h"
#include "commit_word.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

constexpr int kComplete = 100;

// The cells a transfer reports through: the caller's, or cells of its own.
struct TransferCells {
    TransferCells(std::atomic<int>* progressCell, std::atomic<int>* cancelCell)
        : progress(progressCell ? progressCell : &ownProgress), cancel(cancelCell ? cancelCell : &ownCancel) {
        progress->store(0);
        cancel->store(0);
    }
    bool Cancelled() const { return cancel->load() == 1; }
    std::atomic<int> ownProgress{0};
    std::atomic<int> ownCancel{0};
    std::atomic<int>* progress;
    std::atomic<int>* cancel;
};

std::string Fill(std::string_view pattern, std::string_view name, const std::string& value) {
    std::string text(pattern);
    const std::string key = "{" + std::string(name) + "}";
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

}  // namespace

Device::Device(const Model& model, const cfg::TextTable& texts)
    : model_(model), texts_(texts), config_(model.imageSize) {}

// Every page is there whatever the image holds.
bool Device::KindPresent(int) const { return true; }

int Device::Upload(CModbusR* link, std::atomic<int>* progressCell, std::atomic<int>* cancelCell) {
    TransferCells cells(progressCell, cancelCell);
    lastError_.clear();
    // The blocks arrive in a scratch image: the pages show the user's image
    // until every block has arrived, never a mix of the two.
    Image scratch = config_.image;
    CBlockComm comm(link);
    for (const BlockRow& block : model_.upload) {
        if (comm.ReadRegisterBlock(block.first, static_cast<int>(block.bytes),
                                   scratch.Bytes(block.at, block.bytes).data()) != 1)
            return cfg::kTransferFailed;
        cells.progress->fetch_add(block.progress);
        if (cells.Cancelled()) return cfg::kTransferCancelled;
    }
    config_.image = scratch;
    cells.progress->store(kComplete);
    return cfg::kTransferDone;
}

int Device::Download(CModbusR* link, std::atomic<int>* progressCell, std::atomic<int>* cancelCell) {
    lastError_.clear();
    // Without the instrument's commit word nothing is written: blocks the
    // instrument never takes would only leave it in doubt.
    const CommitWordSetting commit = ReadCommitWord(model_.family);
    if (!commit.word) {
        const int id =
            commit.problem == CommitWordSetting::kMissing ? text::kCommitWordMissing : text::kCommitWordInvalid;
        lastError_ =
            Fill(Fill(Fill(texts_.Text(id), "family", model_.family), "file", commit.file), "setting", commit.text);
        return cfg::kTransferRefused;
    }
    TransferCells cells(progressCell, cancelCell);
    CBlockComm comm(link);
    for (const BlockRow& block : model_.download) {
        const std::span<uint8_t> bytes = config_.image.Bytes(block.at, block.bytes);
        if (block.beforeWrite) block.beforeWrite(bytes);
        if (comm.WriteRegisterBlock(block.first, static_cast<int>(block.bytes), bytes.data()) != 1)
            return cfg::kTransferFailed;
        cells.progress->fetch_add(block.progress);
        if (cells.Cancelled()) return cfg::kTransferCancelled;
    }
    // One register, low byte first as the word lies in memory. An instrument
    // that never confirms it has not taken the configuration.
    const uint8_t word[2] = {static_cast<uint8_t>(*commit.word & 0xFF), static_cast<uint8_t>(*commit.word >> 8)};
    if (comm.WriteRegisterBlock(model_.commitRegister, sizeof word, word) != 1) return cfg::kTransferFailed;
    cells.progress->store(kComplete);
    return cfg::kTransferDone;
}

int Device::LoadFromBuffer(const char* data, unsigned length) {
    if (data == nullptr || length < model_.copySize) return 0;
    std::memcpy(config_.image.All().data(), data, model_.copySize);
    return static_cast<int>(model_.copySize);
}

int Device::SaveToBuffer(char* data, unsigned length) {
    if (data == nullptr || length < model_.copySize) return 0;
    std::memcpy(data, config_.image.All().data(), model_.copySize);
    // A file of GetConfigSize bytes carries nothing but the image and zeros.
    const std::size_t end = std::min<std::size_t>(length, model_.configSize);
    if (end > model_.copySize) std::memset(data + model_.copySize, 0, end - model_.copySize);
    return static_cast<int>(model_.copySize);
}

int Device::InitDefault() {
    model_.initDefault(config_.image, model_, texts_);
    return 1;
}

}  // namespace tseries
