/*
 * Writes the changed blocks of a configuration image back to the instrument and keeps the mode,
 * version and page presence. MarkedBlocks lists the blocks whose mark is 1; Download checks each
 * one's header on the instrument, writes it and clears its mark. RefreshPresence must run after
 * the image changes, because PageKindAt answers from the flags it stores.
 */
#include "k04t77x_device.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "device_protocol.h"
#include "modbus_r.h"
#include "version_number.h"

namespace k04t77x {
namespace {

// One block that Download writes: where it lies in the image and on the
// instrument, and the mark that says it changed.
struct MarkedBlock {
    uint8_t* bytes;
    unsigned size;
    uint32_t position;
    LeU32* mark;
};

// The entries point into the image, so it must outlive the list, and clearing a mark through an
// entry changes the image itself. Each loop stops at the first channel not held, so a marked
// channel after a gap is not listed.
std::vector<MarkedBlock> MarkedBlocks(K04T77xImage& image) {
    std::vector<MarkedBlock> blocks;
    for (int i = 0; InputHeld(image, i); ++i)
        if (image.inputChanged[i].get() == 1)
            blocks.push_back({reinterpret_cast<uint8_t*>(&image.inputs[i]), sizeof(InputChannelBlock),
                              image.inputPos[i].get(), &image.inputChanged[i]});
    if (RecordHeld(image) && image.recordChanged.get() == 1)
        blocks.push_back({reinterpret_cast<uint8_t*>(&image.record), sizeof(RecordBlock), image.recordPos.get(),
                          &image.recordChanged});
    for (int j = 0; MathHeld(image, j); ++j)
        if (image.mathChanged[j].get() == 1)
            blocks.push_back(
                {image.math[j].head, sizeof(MathChannelBlock), image.mathPos[j].get(), &image.mathChanged[j]});
    return blocks;
}

bool SameHeader(const BlockHeader& a, const BlockHeader& b) {
    return a.length.get() == b.length.get() && a.type == b.type && a.crc.get() == b.crc.get();
}

}  // namespace

K04T77xDevice::K04T77xDevice(cfg::PluginLanguage language) : language_(language) {}

int K04T77xDevice::PageKindAt(int index) const {
    std::array<int, 3> kinds{};
    int count = 0;
    if (inputPresent_) kinds[count++] = kInputPage;
    if (mathPresent_) kinds[count++] = kMathPage;
    if (recordPresent_) kinds[count++] = kRecordPage;
    // With only math and record present, index 0 gives the math page, index 1 the record page and
    // index 2 gives -1.
    return index >= 0 && index < std::min(count, pageCount_) ? kinds[index] : -1;
}

int K04T77xDevice::SetMode(int mode) {
    mode_ = mode == cfg::kFileMode ? cfg::kFileMode : cfg::kOnlineMode;
    return 1;
}

int K04T77xDevice::SetVersion(std::string version) {
    // The number is read first because the move below leaves version with unspecified contents.
    versionNumber_ = cfg::VersionNumberFromText(version);
    versionText_ = std::move(version);
    return 1;
}

void K04T77xDevice::RefreshPresence() {
    const K04T77xImage& image = config_.image;
    inputPresent_ = HeldInputCount(image) > 0;
    mathPresent_ = HeldMathCount(image) > 0;
    recordPresent_ = RecordHeld(image);
    pageCount_ = int(inputPresent_) + int(mathPresent_) + int(recordPresent_);
}

K04T77xDevice::TransferCells::TransferCells(std::atomic<int>* progressCell, std::atomic<int>* cancelCell)
    : progress(progressCell ? progressCell : &ownProgress), cancel(cancelCell ? cancelCell : &ownCancel) {
    progress->store(0);
    cancel->store(0);
}

void K04T77xDevice::BeginTransfer() {
    lastErrCode_ = 0;
    lastErrText_.clear();
}

int K04T77xDevice::Download(CModbusR* link, std::atomic<int>* progressCell, std::atomic<int>* cancelCell) {
    // Refused before the cells are set up, so the caller's progress and cancel keep their values.
    if (mode_ == cfg::kFileMode) return cfg::kTransferRefused;
    TransferCells cells(progressCell, cancelCell);
    std::atomic<int>* const progress = cells.progress;
    BeginTransfer();

    const std::vector<MarkedBlock> blocks = MarkedBlocks(config_.image);
    if (!blocks.empty()) {
        k04::DeviceProtocol protocol(link, language_);
        protocol.SetWritePause(writePause_);
        // The check for an empty list also prevents a division by zero. Three blocks give steps of
        // 33 and reach 99; the final store makes it 100.
        const int step = 100 / static_cast<int>(blocks.size());
        std::vector<uint8_t> frame;
        for (const MarkedBlock& block : blocks) {
            const BlockHeader header = k04::ReadHeader(block.bytes);
            // The length comes from the block's own header, so it is capped at the block's size to
            // keep the copy below within it.
            const unsigned length = std::min<unsigned>(header.length.get(), block.size);
            // The position came from an upload or a file: write only over the
            // very block it names, never over another instrument's chain.
            uint8_t present[k04::kHeaderSize];
            const bool same = protocol.ReadBlock66(block.position, k04::kHeaderSize, present) == 1 &&
                              SameHeader(k04::ReadHeader(present), header);
            // The bytes are swapped in a copy, so the image keeps its own order for saving or
            // another attempt.
            frame.assign(block.bytes, block.bytes + length);
            k04::SwapWordBytes(frame.data(), length);
            // A header that differs or can't be read short-circuits the condition, so nothing is
            // written at that position.
            if (!same || protocol.WriteBlock67(block.position, static_cast<int>(length), frame.data()) != 1) {
                lastErrCode_ = protocol.ErrCode();
                lastErrText_ = protocol.ErrText();
                return cfg::kTransferFailed;
            }
            // Cleared only after a successful write: if a later block fails, the next Download
            // sends just the blocks still marked.
            block.mark->set(0);
            progress->fetch_add(step);
        }
    }
    progress->store(100);
    return cfg::kTransferDone;
}

}  // namespace k04t77x
