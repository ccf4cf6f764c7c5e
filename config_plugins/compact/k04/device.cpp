/*
 * Holds a model's configuration image and sends its changes to the instrument, with the mode,
 * version and page presence that steer this. The model's block table drives the work: its rows say
 * where slots and change marks lie, and in which mode and from which version a block is exchanged.
 * Download gathers the marked slots, checks each block's header on the instrument, writes the
 * block and clears its mark. A failure leaves its reason in lastError_, which Download empties at
 * its start.
 */
#include "device.h"

#include <algorithm>
#include <vector>

#include "device_protocol.h"
#include "platform/byte_order.h"
#include "transfer_cells.h"
#include "version_number.h"

namespace k04 {
namespace {

bool SameHeader(const BlockHeader& a, const BlockHeader& b) {
    return a.length.get() == b.length.get() && a.type == b.type && a.crc.get() == b.crc.get();
}

}  // namespace

Device::Device(const Model& model, cfg::PluginLanguage language)
    : model_(model), language_(language), config_(model.imageSize) {}

// With pagesAlways the answer comes from the table and follows the current mode; otherwise it
// comes from the kinds RefreshPresence collected.
bool Device::KindPresent(int kind) const {
    if (model_.pagesAlways) {
        return std::any_of(model_.blocks.begin(), model_.blocks.end(),
                           [&](const BlockSlots& row) { return row.page == kind && ExchangedIn(row, mode_); });
    }
    return std::find(presentKinds_.begin(), presentKinds_.end(), kind) != presentKinds_.end();
}

void Device::RefreshPresence() {
    const ImageView image = Image();
    for (const BlockSlots& row : model_.blocks) {
        // The KindPresent test keeps a kind from being listed twice when several rows share a
        // page.
        if (row.page != kNoPage && image.HeldCount(row) > 0 && !KindPresent(row.page))
            presentKinds_.push_back(row.page);
    }
}

// Tested against online mode whatever mode_ is. versionNumber_ starts at 0, so until SetVersion
// stores a higher one, rows with a firstVersion above 0 are not taken.
bool Device::Takes(const BlockSlots& row) const {
    return versionNumber_ >= row.firstVersion && ExchangedIn(row, cfg::kOnlineMode);
}

int Device::SetMode(int mode) {
    if (!model_.modeAndVersion) return 0;
    mode_ = mode == cfg::kFileMode ? cfg::kFileMode : cfg::kOnlineMode;
    return 1;
}

int Device::SetVersion(std::string version) {
    if (!model_.modeAndVersion) return 0;
    // Parsed before the move below, which may leave `version` empty.
    versionNumber_ = cfg::VersionNumberFromText(version, model_.versionDigits);
    versionText_ = std::move(version);
    return 1;
}

bool Device::VersionMatters() const {
    return model_.modeAndVersion && std::any_of(model_.blocks.begin(), model_.blocks.end(),
                                                [](const BlockSlots& row) { return row.firstVersion > 0; });
}

void Device::ClearChangeMarks(char* data, unsigned length) const {
    if (data == nullptr || mode_ == cfg::kFileMode) return;
    for (const BlockSlots& row : model_.blocks) {
        if (row.marksAt == kNone) continue;
        const std::size_t bytes = 4 * static_cast<std::size_t>(row.slotCount);
        // A row whose marks would pass the buffer's end is skipped whole. The compact input row
        // has 128 marks of 4 bytes at offset 516, so the buffer must hold at least 1028 bytes.
        if (row.marksAt + bytes <= length) std::fill_n(data + row.marksAt, bytes, 0);
    }
}

int Device::Refuse(int result, Refusal refusal, std::initializer_list<std::string_view> values) {
    lastError_ = RefusalText(refusal, language_, values);
    return result;
}

void Device::TakeProtocolError(const DeviceProtocol& protocol) {
    lastErrCode_ = protocol.ErrCode();
    lastErrText_ = protocol.ErrText();
    // A range that failed says why, unless the device logic said more.
    if (lastError_.empty()) lastError_ = protocol.FailureText();
}

int Device::Download(CModbusR* link, std::atomic<int>* progressCell, std::atomic<int>* cancelCell) {
    lastError_.clear();
    if (mode_ == cfg::kFileMode) return Refuse(cfg::kTransferRefused, Refusal::kFileMode);
    // Blocks written without the rest would leave a configuration the
    // instrument was never meant to hold: once begun, a download finishes.
    cfg::TransferCells cells(progressCell, cancelCell, cfg::CancelRule::kNever);
    lastErrCode_ = 0;
    lastErrText_.clear();

    // Exactly the marked blocks, in the table's order.
    const ImageView image = Image();
    struct Marked {
        const BlockSlots* row;
        int slot;
    };
    // Collected first because the progress step needs the count. With none marked, the link is not
    // used and the download counts as done.
    std::vector<Marked> blocks;
    for (const BlockSlots& row : model_.blocks) {
        if (!ExchangedIn(row, mode_)) continue;
        for (int slot = 0; image.Held(row, slot); ++slot)
            if (image.Marked(row, slot)) blocks.push_back({&row, slot});
    }
    if (!blocks.empty()) {
        DeviceProtocol protocol(link, language_);
        protocol.SetWritePause(writePause_);
        // Whole percents: 3 blocks add 33 each, 99 in all, and more than 100 blocks add 0 until
        // Complete is called.
        const int step = 100 / static_cast<int>(blocks.size());
        std::vector<uint8_t> frame;
        for (const Marked& block : blocks) {
            const std::span<uint8_t> bytes = image.Slot(*block.row, block.slot);
            const BlockHeader header = ReadHeader(bytes.data());
            // The shortest limit wins: a header length of 132 in a 120-byte slot writes at most
            // 120 bytes, so the copy below stays inside the slot.
            const std::size_t length = std::min<std::size_t>(
                {header.length.get(), bytes.size(), block.row->writeBytes != 0 ? block.row->writeBytes : bytes.size()});
            const uint32_t position = image.Position(*block.row, block.slot);
            // The position came from an upload or a file: write only over the
            // very block it names, never over another instrument's chain.
            const auto failed = [&] {
                TakeProtocolError(protocol);
                return cfg::kTransferFailed;
            };
            uint8_t present[kHeaderSize];
            if (protocol.ReadBlock66(position, kHeaderSize, present) != 1) return failed();
            if (!SameHeader(ReadHeader(present), header))
                return Refuse(cfg::kTransferFailed, Refusal::kChangedSinceUpload, {std::to_string(position)});
            // A copy, because the swap to the instrument's byte order works in place and the image
            // must stay low byte first.
            frame.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            platform::SwapWordBytes(frame.data(), length);
            if (protocol.WriteBlock67(position, static_cast<int>(length), frame.data()) != 1) return failed();
            // Cleared block by block: if a later block fails, the next download leaves this one
            // out.
            image.ClearMark(*block.row, block.slot);
            cells.Add(step);
        }
        // Whether every echo was its own block's, only a line in step tells.
        if (protocol.ConfirmInStep() != request::Failure::kNone)
            return Refuse(cfg::kTransferFailed, Refusal::kDownloadOutOfStep);
    }
    cells.Complete();
    return cfg::kTransferDone;
}

}  // namespace k04
