// Upload: the index chain gives the input channels, the data chain their blocks,
// the record block and the math blocks.
#include <algorithm>

#include "chain_walk.h"
#include "device_protocol.h"
#include "k04t77x_device.h"
#include "modbus_r.h"

namespace k04t77x {
namespace {

constexpr int kRecordVersion = 1155;
constexpr int kMathVersion = 1156;
constexpr int kIndexProgressSlots = 256;
// Size of the descriptor buffer; a longer descriptor is read up to this length.
constexpr int kDescriptorMaxBytes = 124;
// Byte offset of the 16-bit math count, low byte first, so a descriptor needs at least 116 bytes
// to contain it.
constexpr int kDescriptorMathCountAt = 114;

}  // namespace

// One instance lives for a single Upload call and is passed by reference through both passes, so
// the data pass can continue the progress where the index pass stopped.
struct K04T77xDevice::UploadState {
    int total = 0;         // progress units of the whole upload
    int expectedMath = 0;  // math blocks the descriptor announces
    int entriesRead = 0;   // index entries read
};

namespace {

// The number of math blocks the instrument announces; 16 when its descriptor
// cannot be read or does not say.
int ExpectedMathBlocks(k04::DeviceProtocol& protocol) {
    uint8_t descriptor[kDescriptorMaxBytes] = {};
    // Reads the header alone first to learn the type and length, then reads the descriptor again
    // from its start at that length.
    if (protocol.ReadHeader64(0, k04::kHeaderSize, descriptor) != 1) return kMaxMath;
    const BlockHeader header = k04::ReadHeader(descriptor);
    if (header.type != k04::kDeviceDescriptor) return kMaxMath;
    const int length = std::min<int>(header.length.get(), kDescriptorMaxBytes);
    if (length < kDescriptorMathCountAt + 2 || protocol.ReadHeader64(0, length, descriptor) != 1) return kMaxMath;
    // The number is returned without an upper limit. It serves the progress arithmetic; the blocks
    // actually stored are capped at kMaxMath in UploadDataChain.
    return descriptor[kDescriptorMathCountAt] | (descriptor[kDescriptorMathCountAt + 1] << 8);
}

}  // namespace

int K04T77xDevice::Upload(CModbusR* link, std::atomic<int>* progressCell, std::atomic<int>* cancelCell) {
    if (mode_ == cfg::kFileMode) return cfg::kTransferRefused;
    TransferCells cells(progressCell, cancelCell);
    std::atomic<int>* const progress = cells.progress;
    std::atomic<int>* const cancel = cells.cancel;
    BeginTransfer();
    if (link == nullptr || link->IsOpen() == 0) return cfg::kTransferFailed;

    k04::DeviceProtocol protocol(link, language_);
    UploadState state;
    if (versionNumber_ >= kMathVersion) state.expectedMath = ExpectedMathBlocks(protocol);
    // Version 1156 with 16 announced math blocks gives 256 + 1 + 16 = 273 units. The fixed 256
    // also keeps the later divisions away from zero.
    state.total = kIndexProgressSlots + (versionNumber_ >= kRecordVersion ? 1 : 0) + state.expectedMath;

    // The index pass must come first: it sets inputCount, which limits the input blocks the data
    // pass accepts.
    int result = UploadIndexChain(protocol, state, progress, cancel);
    if (result == cfg::kTransferDone) result = UploadDataChain(protocol, state, progress, cancel);
    if (result == cfg::kTransferDone) {
        // Set explicitly because the data pass can end below 100, for instance when fewer math
        // blocks arrive than were announced.
        progress->store(100);
        RefreshPresence();
    }
    // Runs for failed and cancelled transfers too, since the protocol object and its error details
    // end with this call.
    lastErrCode_ = protocol.ErrCode();
    lastErrText_ = protocol.ErrText();
    return result;
}

int K04T77xDevice::UploadIndexChain(k04::DeviceProtocol& protocol, UploadState& state, std::atomic<int>* progress,
                                    std::atomic<int>* cancel) {
    K04T77xImage& image = config_.image;
    int kept = 0;
    // Starts from zero and is raised after each stored entry, so an interrupted pass leaves a
    // count that covers just the entries read by this upload.
    image.inputCount.set(0);
    uint32_t offset = 0;
    for (;;) {
        uint8_t headerBytes[k04::kHeaderSize];
        if (protocol.ReadBlock41(offset, k04::kHeaderSize, headerBytes) != 1) return cfg::kTransferFailed;
        const BlockHeader header = k04::ReadHeader(headerBytes);
        const k04::ChainStep step = k04::ClassifyInstrumentHeader(header, offset, /*checkCrc=*/false);
        // The end is tested before cancellation, so a cancel request noticed only at the end
        // marker does not turn a complete pass into a cancelled one.
        if (step == k04::ChainStep::kEnd) return cfg::kTransferDone;
        if (step == k04::ChainStep::kBroken) return cfg::kTransferFailed;
        if (cancel->load() != 0) return cfg::kTransferCancelled;
        const unsigned length = header.length.get();
        if (header.type == k04::kChannelIndexEntry && kept < kMaxInputs) {
            ChannelIndexEntry entry{};
            entry.header = header;
            // Limits the read to the room left in the entry. A shorter payload leaves the
            // remaining bytes zero.
            const int payload =
                static_cast<int>(std::min<unsigned>(length - k04::kHeaderSize, sizeof entry - k04::kHeaderSize));
            if (protocol.ReadBlock41(offset + k04::kHeaderSize, payload,
                                     reinterpret_cast<uint8_t*>(&entry) + k04::kHeaderSize) != 1)
                return cfg::kTransferFailed;
            if (IsInputKind(entry.kind.get())) {
                image.index[kept++] = entry;
                image.inputCount.set(static_cast<uint32_t>(kept));
            }
            // Entries of other kinds count here as well, because progress follows the entries read
            // and not the channels kept. Twelve entries of 273 units give 1200 / 273 = 4 percent.
            ++state.entriesRead;
            progress->store(std::min(100, 100 * state.entriesRead / state.total));
            if (cancel->load() != 0) return cfg::kTransferCancelled;
        }
        offset += length;
    }
}

int K04T77xDevice::UploadDataChain(k04::DeviceProtocol& protocol, UploadState& state, std::atomic<int>* progress,
                                   std::atomic<int>* cancel) {
    K04T77xImage& image = config_.image;
    const int inputLimit = static_cast<int>(std::min<uint32_t>(image.inputCount.get(), kMaxInputs));
    const bool takeRecord = versionNumber_ >= kRecordVersion;
    const bool takeMath = versionNumber_ >= kMathVersion;
    const int base = std::min(100, 100 * state.entriesRead / state.total);
    // The max avoids a division by zero when there are no inputs and the version has neither
    // record nor math blocks.
    const int denominator = std::max(1, inputLimit + state.expectedMath + (takeRecord ? 1 : 0));
    int taken = 0;
    int inputs = 0;
    int maths = 0;
    uint32_t offset = 0;
    for (;;) {
        uint8_t headerBytes[k04::kHeaderSize];
        if (protocol.ReadBlock66(offset, k04::kHeaderSize, headerBytes) != 1) return cfg::kTransferFailed;
        const BlockHeader header = k04::ReadHeader(headerBytes);
        const k04::ChainStep step = k04::ClassifyInstrumentHeader(header, offset, /*checkCrc=*/true);
        if (step == k04::ChainStep::kEnd) return cfg::kTransferDone;
        if (step == k04::ChainStep::kBroken) return cfg::kTransferFailed;
        if (cancel->load() != 0) return cfg::kTransferCancelled;
        const unsigned length = header.length.get();

        // The block's place in the image, when it is one the image takes.
        uint8_t* target = nullptr;
        unsigned capacity = 0;
        // Takes no more input blocks than the index pass kept. A surplus block leaves target null
        // and is passed over by its length.
        if (header.type == k04::kInputBlock && inputs < inputLimit) {
            image.inputPos[inputs].set(offset);
            target = reinterpret_cast<uint8_t*>(&image.inputs[inputs++]);
            capacity = sizeof(InputChannelBlock);
        } else if (header.type == k04::kRecordBlock && takeRecord) {
            image.recordPos.set(offset);
            target = reinterpret_cast<uint8_t*>(&image.record);
            capacity = sizeof(RecordBlock);
        } else if (header.type == k04::kMathChannelBlock && takeMath && maths < kMaxMath) {
            image.mathPos[maths].set(offset);
            target = image.math[maths++].head;
            image.mathCount.set(static_cast<uint32_t>(maths));
            // Covers the whole struct although target points at its head: the payload runs on
            // through the sub-block areas in the order received, without the sorting by type that
            // a file load does.
            capacity = sizeof(MathChannelBlock);
        }
        if (target != nullptr) {
            std::copy_n(headerBytes, k04::kHeaderSize, target);
            // Reads what fits the target. A 140-byte input block is cut to 132 bytes, header
            // included, while offset still advances by the full 140 to reach the next header.
            const int payload = static_cast<int>(std::min(length, capacity) - k04::kHeaderSize);
            if (protocol.ReadBlock66(offset + k04::kHeaderSize, payload, target + k04::kHeaderSize) != 1)
                return cfg::kTransferFailed;
            ++taken;
            // Spreads the remaining percentage over the expected blocks. With base 4 and
            // denominator 29, the tenth block gives 96 * 10 / 29 + 4 = 37.
            progress->store(std::min(100, (100 - base) * taken / denominator + base));
            if (cancel->load() != 0) return cfg::kTransferCancelled;
        }
        offset += length;
    }
}

}  // namespace k04t77x
