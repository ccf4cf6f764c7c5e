// The host's configuration files: the raw image in online mode, the
// instrument's typed-block stream in file mode.
#include <algorithm>
#include <cstring>

#include "chain_walk.h"
#include "device.h"
#include "image_file.h"

namespace k04 {
namespace {

// Walks the sub-blocks of the block at `offset` of the stream (they follow
// its head); true when they are well formed.
bool WalkSubBlocks(const uint8_t* stream, uint32_t offset, const BlockHeader& header, const BlockSlots& row,
                   const StreamVisitor& visit) {
    const uint32_t length = header.length.get();
    if (row.subBlocks.empty() || length <= row.headBytes) return true;
    return WalkStream(stream + offset + row.headBytes, length - static_cast<uint32_t>(row.headBytes), visit).ok;
}

// True when the stream and the sub-blocks of its blocks walk without a
// malformed header, so that a load or save never acts on half a stream.
bool StreamWellFormed(const Model& model, const uint8_t* stream, uint32_t length) {
    bool subBlocksOk = true;
    const StreamWalkResult walk = WalkStream(stream, length, [&](uint32_t offset, const BlockHeader& header) {
        if (const BlockSlots* row = RowOfType(model, header.type); row != nullptr)
            subBlocksOk =
                WalkSubBlocks(stream, offset, header, *row, [](uint32_t, const BlockHeader&) { return true; });
        return subBlocksOk;
    });
    return walk.ok && subBlocksOk;
}

const SubBlockSlot* SubBlockOf(const BlockSlots& row, uint8_t type) {
    const auto found = std::find_if(row.subBlocks.begin(), row.subBlocks.end(),
                                    [type](const SubBlockSlot& s) { return s.type == type; });
    return found == row.subBlocks.end() ? nullptr : &*found;
}

// Calls place(to, from, bytes) for the block's head and each of its known
// sub-blocks, or for the whole block when it has none: the pieces an image
// slot and a stream block share.
template <class Place>
void Pieces(const uint8_t* stream, uint32_t offset, const BlockHeader& header, const BlockSlots& row,
            const Place& place) {
    const std::size_t length = header.length.get();
    if (row.subBlocks.empty()) {
        place(0, 0, std::min(length, row.size));
        return;
    }
    place(0, 0, std::min(length, row.headBytes));
    WalkSubBlocks(stream, offset, header, row, [&](uint32_t subOffset, const BlockHeader& subHeader) {
        if (const SubBlockSlot* slot = SubBlockOf(row, subHeader.type); slot != nullptr)
            place(slot->offset, row.headBytes + subOffset, std::min<std::size_t>(subHeader.length.get(), slot->size));
        return true;
    });
}

}  // namespace

int Device::LoadFromBuffer(const char* data, unsigned length) {
    lastError_.clear();
    // An empty file may come without a buffer: it is refused as empty, with
    // the reason.
    if (data == nullptr && length != 0) return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    const ImageView image = Image();
    if (mode_ != cfg::kFileMode) {
        // The file must be the whole image, of no other length, with counts and
        // marks the image can hold.
        if (length != model_.configSize) {
            lastError_ = cfg::FileLengthRefusal(language_, length, model_.code, model_.configSize);
            return 0;
        }
        std::vector<uint8_t> loaded(config_.image);
        std::copy_n(bytes, model_.configSize, loaded.begin());
        if (!ImageView(model_, loaded).Consistent()) return Refuse(0, Refusal::kFileNotConsistent, {model_.code});
        // In place: the pages hold on to the image.
        std::copy(loaded.begin(), loaded.end(), config_.image.begin());
        RefreshPresence();
        return static_cast<int>(model_.configSize);
    }

    if (!StreamWellFormed(model_, bytes, length)) return Refuse(0, Refusal::kStreamMalformed, {model_.code});
    // A stream with no block a page shows (another file, the image saved
    // online, nothing but an end) is refused as it stands, with the reason,
    // also where the pages exist from the start: the image stays as it was.
    const std::vector<uint8_t> before(config_.image);
    // The index entries only where the blocks they count are loaded here.
    const bool indexLoaded = std::any_of(model_.blocks.begin(), model_.blocks.end(), [](const BlockSlots& row) {
        return row.countedByIndex && ExchangedIn(row, cfg::kFileMode);
    });
    int kept = 0;
    WalkStream(bytes, length, [&](uint32_t offset, const BlockHeader& header) {
        if (indexLoaded && header.type == kChannelIndexEntry && kept < model_.index.slotCount) {
            ChannelIndexEntry entry{};
            std::memcpy(&entry, bytes + offset, std::min<std::size_t>(header.length.get(), sizeof entry));
            if (IsInputKind(model_, entry.kind.get())) image.Entry(kept++) = entry;
        }
        return true;
    });

    std::vector<int> taken(model_.blocks.size(), 0);
    const StreamWalkResult walk = WalkStream(bytes, length, [&](uint32_t offset, const BlockHeader& header) {
        const BlockSlots* row = RowOfType(model_, header.type);
        if (row == nullptr || !ExchangedIn(*row, cfg::kFileMode)) return true;
        int& count = taken[static_cast<std::size_t>(row - model_.blocks.data())];
        const int limit = row->countedByIndex ? kept : row->slotCount;
        const int slot = row->slotCount == 1 ? 0 : count;
        if (slot >= limit) return true;
        count = slot + 1;
        const std::span<uint8_t> target = image.Slot(*row, slot);
        Pieces(bytes, offset, header, *row, [&](std::size_t to, std::size_t from, std::size_t n) {
            std::memcpy(target.data() + to, bytes + offset + from, n);
        });
        return true;
    });
    for (std::size_t r = 0; r < model_.blocks.size(); ++r) {
        const BlockSlots& row = model_.blocks[r];
        // A row this mode does not load holds nothing the pages may show.
        const bool loaded = ExchangedIn(row, cfg::kFileMode);
        if (row.slotCount > 1 && (row.countedByIndex || taken[r] > 0 || !loaded)) image.SetCount(row, taken[r]);
    }
    bool shown = false;
    for (std::size_t r = 0; r < model_.blocks.size(); ++r)
        shown = shown || (taken[r] > 0 && model_.blocks[r].page != kNoPage);
    if (!shown) {
        std::copy(before.begin(), before.end(), config_.image.begin());
        return Refuse(0, Refusal::kStreamShowsNothing, {model_.code});
    }
    RefreshPresence();
    return static_cast<int>(walk.offset);
}

int Device::SaveToBuffer(char* data, unsigned length) {
    lastError_.clear();
    if (data == nullptr) return 0;
    auto* bytes = reinterpret_cast<uint8_t*>(data);
    const ImageView image = Image();
    if (mode_ != cfg::kFileMode) {
        if (length < model_.configSize) return 0;
        std::copy_n(config_.image.begin(), model_.configSize, bytes);
        return static_cast<int>(model_.configSize);
    }

    if (!StreamWellFormed(model_, bytes, length)) return Refuse(0, Refusal::kStreamMalformed, {model_.code});
    std::vector<int> seen(model_.blocks.size(), 0);
    const StreamWalkResult walk = WalkStream(bytes, length, [&](uint32_t offset, const BlockHeader& header) {
        const BlockSlots* row = RowOfType(model_, header.type);
        if (row == nullptr || !ExchangedIn(*row, cfg::kFileMode)) return true;
        int& count = seen[static_cast<std::size_t>(row - model_.blocks.data())];
        const int slot = row->slotCount == 1 ? 0 : count++;
        if (!image.Held(*row, slot)) return true;
        // Each piece keeps the stream's own header, so the stream stays
        // walkable whatever the image holds; only what follows a header is
        // replaced.
        const std::span<uint8_t> source = image.Slot(*row, slot);
        Pieces(bytes, offset, header, *row, [&](std::size_t from, std::size_t to, std::size_t n) {
            if (n > static_cast<std::size_t>(kHeaderSize))
                std::memcpy(bytes + offset + to + kHeaderSize, source.data() + from + kHeaderSize, n - kHeaderSize);
        });
        return true;
    });
    return static_cast<int>(walk.offset);
}

}  // namespace k04
