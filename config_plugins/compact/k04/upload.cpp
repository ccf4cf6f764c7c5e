// Upload: the index chain gives the input channels, the data chain the blocks
// the model's table names.
#include <algorithm>
#include <optional>

#include "chain_walk.h"
#include "device.h"
#include "device_protocol.h"
#include "transfer_cells.h"

namespace k04 {
namespace {

// Progress units of the index chain, whatever it holds.
constexpr int kIndexProgressSlots = 256;
constexpr int kDescriptorMaxBytes = 124;
constexpr int kDescriptorCountAt = 114;

// The number of blocks the instrument's descriptor announces; nothing when it
// cannot be read or does not say.
std::optional<int> AnnouncedBlocks(DeviceProtocol& protocol) {
    uint8_t descriptor[kDescriptorMaxBytes] = {};
    if (protocol.ReadHeader64(0, kHeaderSize, descriptor) != 1) return std::nullopt;
    const BlockHeader header = ReadHeader(descriptor);
    if (header.type != kDeviceDescriptor) return std::nullopt;
    const int length = std::min<int>(header.length.get(), kDescriptorMaxBytes);
    if (length < kDescriptorCountAt + 2 || protocol.ReadHeader64(0, length, descriptor) != 1) return std::nullopt;
    return platform::LoadLe<uint16_t>(descriptor + kDescriptorCountAt);
}

}  // namespace

// A chain that breaks after answers came late may hold an answer taken for
// another frame's where its own belongs: the late answers are to blame, not
// the instrument's model.
int Device::RefuseBrokenChain(const DeviceProtocol& protocol, Refusal refusal, uint32_t offset) {
    if (protocol.AnswersCameLate()) return Refuse(cfg::kTransferFailed, Refusal::kUploadOutOfStep);
    return Refuse(cfg::kTransferFailed, refusal, {std::to_string(offset), model_.code});
}

struct Device::UploadState {
    cfg::TransferCells& cells;
    std::vector<int> expected;  // per row of the table: blocks to expect (rows counted by the index: unused)
    int total = 0;              // progress units of the whole upload
    int entriesRead = 0;        // index entries read
};

int Device::Upload(CModbusR* link, std::atomic<int>* progressCell, std::atomic<int>* cancelCell) {
    lastError_.clear();
    if (mode_ == cfg::kFileMode) return Refuse(cfg::kTransferRefused, Refusal::kFileMode);
    cfg::TransferCells cells(progressCell, cancelCell, cfg::CancelRule::kWhenNonZero);
    lastErrCode_ = 0;
    lastErrText_.clear();
    // A closed link fails the first range, which keeps why.
    DeviceProtocol protocol(link, language_);
    UploadState state{cells, {}, kIndexProgressSlots};
    std::optional<int> announced;
    for (const BlockSlots& row : model_.blocks) {
        int expected = 0;
        if (Takes(row) && !row.countedByIndex) {
            if (row.announced && !announced) announced = AnnouncedBlocks(protocol).value_or(row.slotCount);
            expected = row.announced ? *announced : row.slotCount;
        }
        state.expected.push_back(expected);
        state.total += expected;
    }

    int result = UploadIndexChain(protocol, state);
    if (result == cfg::kTransferDone) result = UploadDataChain(protocol, state);
    // Every block came; whether each is its own, only a line in step tells.
    if (result == cfg::kTransferDone) {
        const request::Failure::Kind inStep = protocol.ConfirmInStep();
        if (inStep == request::Failure::kCancelled)
            result = cfg::kTransferFailed;
        else if (inStep != request::Failure::kNone)
            result = Refuse(cfg::kTransferFailed, Refusal::kUploadOutOfStep);
    }
    if (result == cfg::kTransferDone) {
        cells.Complete();
        RefreshPresence();
    }
    // A cancel ends the wait under way (the host abandons the link's waits):
    // a range that failed then was stopped by the user.
    if (result == cfg::kTransferFailed && (cells.Cancelled() || request::LinkStopped(link))) {
        lastError_.clear();
        return cfg::kTransferCancelled;
    }
    TakeProtocolError(protocol);
    return result;
}

int Device::UploadIndexChain(DeviceProtocol& protocol, UploadState& state) {
    const ImageView image = Image();
    const IndexSlots& index = model_.index;
    int kept = 0;
    platform::StoreLe<uint32_t>(image.bytes().data() + index.countAt, 0);
    uint32_t offset = 0;
    for (;;) {
        uint8_t headerBytes[kHeaderSize];
        if (protocol.ReadBlock41(offset, kHeaderSize, headerBytes) != 1) return cfg::kTransferFailed;
        const BlockHeader header = ReadHeader(headerBytes);
        const ChainStep step = ClassifyInstrumentHeader(header, offset, /*checkCrc=*/false);
        if (step == ChainStep::kEnd) return cfg::kTransferDone;
        if (step == ChainStep::kBroken) return RefuseBrokenChain(protocol, Refusal::kIndexChainBroken, offset);
        if (state.cells.Cancelled()) return cfg::kTransferCancelled;
        const unsigned length = header.length.get();
        if (header.type == kChannelIndexEntry && kept < index.slotCount) {
            ChannelIndexEntry entry{};
            entry.header = header;
            const int payload = static_cast<int>(std::min<unsigned>(length, sizeof entry) - kHeaderSize);
            if (protocol.ReadBlock41(offset + kHeaderSize, payload, reinterpret_cast<uint8_t*>(&entry) + kHeaderSize) !=
                1)
                return cfg::kTransferFailed;
            if (IsInputKind(model_, entry.kind.get())) {
                image.Entry(kept++) = entry;
                platform::StoreLe<uint32_t>(image.bytes().data() + index.countAt, static_cast<uint32_t>(kept));
            }
            ++state.entriesRead;
            state.cells.Set(std::min(100, 100 * state.entriesRead / state.total));
            if (state.cells.Cancelled()) return cfg::kTransferCancelled;
        }
        offset += length;
    }
}

int Device::UploadDataChain(DeviceProtocol& protocol, UploadState& state) {
    const ImageView image = Image();
    const int base = std::min(100, 100 * state.entriesRead / state.total);
    int denominator = 0;
    for (std::size_t r = 0; r < model_.blocks.size(); ++r) {
        const BlockSlots& row = model_.blocks[r];
        denominator += row.countedByIndex && Takes(row) ? image.IndexCount() : state.expected[r];
    }
    denominator = std::max(1, denominator);
    std::vector<int> taken(model_.blocks.size(), 0);
    int takenInAll = 0;
    uint32_t offset = 0;
    for (;;) {
        uint8_t headerBytes[kHeaderSize];
        if (protocol.ReadBlock66(offset, kHeaderSize, headerBytes) != 1) return cfg::kTransferFailed;
        const BlockHeader header = ReadHeader(headerBytes);
        const ChainStep step = ClassifyInstrumentHeader(header, offset, model_.checkDataCrc);
        if (step == ChainStep::kEnd) return cfg::kTransferDone;
        if (step == ChainStep::kBroken) return RefuseBrokenChain(protocol, Refusal::kDataChainBroken, offset);
        if (state.cells.Cancelled()) return cfg::kTransferCancelled;
        const unsigned length = header.length.get();

        // The block's slot in the image, when it is one the image takes: the
        // next slot of its row, or the only one of a row of one.
        const BlockSlots* row = RowOfType(model_, header.type);
        if (row != nullptr && Takes(*row)) {
            const auto r = static_cast<std::size_t>(row - model_.blocks.data());
            const int limit = row->countedByIndex ? image.IndexCount() : row->slotCount;
            const int slot = row->slotCount == 1 ? 0 : taken[r];
            if (slot < limit) {
                image.SetPosition(*row, slot, offset);
                const std::span<uint8_t> target = image.Slot(*row, slot);
                std::copy_n(headerBytes, kHeaderSize, target.data());
                if (row->slotCount > 1) {
                    taken[r] = slot + 1;
                    if (!row->countedByIndex) image.SetCount(*row, taken[r]);
                }
                const int payload = static_cast<int>(std::min<std::size_t>(length, target.size()) - kHeaderSize);
                if (protocol.ReadBlock66(offset + kHeaderSize, payload, target.data() + kHeaderSize) != 1)
                    return cfg::kTransferFailed;
                ++takenInAll;
                state.cells.Set(std::min(100, (100 - base) * takenInAll / denominator + base));
                if (state.cells.Cancelled()) return cfg::kTransferCancelled;
            }
        }
        offset += length;
    }
}

}  // namespace k04
