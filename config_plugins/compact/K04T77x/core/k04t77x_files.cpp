// The host's configuration files: the raw image in online mode, the
// instrument's typed-block stream in file mode.
#include <algorithm>
#include <cstring>

#include "chain_walk.h"
#include "k04t77x_device.h"

namespace k04t77x {
namespace {

// Equals the size of MathChannelBlock::head, so the first sub-block starts where the device area
// starts in the image.
constexpr unsigned kMathHeadBytes = 120;

// Walks the sub-blocks of the math block at `offset` of the stream (they follow
// its 120-byte head); true when they are well formed.
bool WalkMathSubBlocks(const uint8_t* stream, uint32_t offset, const BlockHeader& header,
                       const k04::StreamVisitor& visit) {
    // A block no longer than its head has no sub-blocks and counts as well formed. Returning here
    // also keeps the unsigned subtraction below from wrapping to a huge length. The offsets handed
    // to visit count from the first sub-block, not from the start of the stream, so callers add
    // the block's address and the head size themselves.
    const uint32_t length = header.length.get();
    if (length <= kMathHeadBytes) return true;
    return k04::WalkStream(stream + offset + kMathHeadBytes, length - kMathHeadBytes, visit).ok;
}

// True when the stream and the sub-blocks of its math blocks walk without a
// malformed header, so that a load or save never acts on half a stream.
bool StreamWellFormed(const uint8_t* stream, uint32_t length) {
    // Carries the result of the nested walk out of the callback. The outer walk judges the
    // top-level headers, so the final answer needs both.
    bool subBlocksOk = true;
    const k04::StreamWalkResult walk = k04::WalkStream(stream, length, [&](uint32_t offset, const BlockHeader& header) {
        if (header.type == k04::kMathChannelBlock)
            subBlocksOk = WalkMathSubBlocks(stream, offset, header, [](uint32_t, const BlockHeader&) { return true; });
        return subBlocksOk;
    });
    return walk.ok && subBlocksOk;
}

// Checks the two counts and the changed marks of a raw image. Block headers and chain positions
// are not looked at here; the Held functions judge the headers later, slot by slot.
bool ImageConsistent(const K04T77xImage& image) {
    if (image.inputCount.get() > static_cast<uint32_t>(kMaxInputs)) return false;
    if (image.mathCount.get() > static_cast<uint32_t>(kMaxMath)) return false;
    const auto markOk = [](const LeU32& mark) { return mark.get() <= 1; };
    return std::all_of(std::begin(image.inputChanged), std::end(image.inputChanged), markOk) &&
           markOk(image.recordChanged) &&
           std::all_of(std::begin(image.mathChanged), std::end(image.mathChanged), markOk);
}

}  // namespace

// Returns the number of bytes taken from the buffer, or 0 when the data is refused. Both modes
// validate before they touch config_.image, so a refused file leaves the current configuration as
// it was.
int K04T77xDevice::LoadFromBuffer(const char* data, unsigned length) {
    if (data == nullptr) return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    // Modes other than file mode take the raw image. A longer buffer is accepted, and the bytes
    // after the first kImageSize are ignored.
    if (mode_ != cfg::kFileMode) {
        // The file must be a whole image with counts and marks the image can hold.
        if (length < static_cast<unsigned>(kImageSize)) return 0;
        // The check runs on a local copy, and the configuration is replaced only once that copy
        // has passed.
        K04T77xImage loaded;
        std::memcpy(&loaded, bytes, sizeof loaded);
        if (!ImageConsistent(loaded)) return 0;
        config_.image = loaded;
        RefreshPresence();
        return kImageSize;
    }

    if (!StreamWellFormed(bytes, length)) return 0;
    K04T77xImage& image = config_.image;
    // The first pass collects the index entries. It has to finish before the blocks are copied,
    // because kept limits how many input blocks the second pass accepts, wherever the entries
    // stand in the stream.
    int kept = 0;
    k04::WalkStream(bytes, length, [&](uint32_t offset, const BlockHeader& header) {
        if (header.type == k04::kChannelIndexEntry && kept < kMaxInputs) {
            ChannelIndexEntry entry{};
            // Copies no more than the entry's own length or the struct's size, whichever is
            // smaller; a longer entry loses its tail.
            std::memcpy(&entry, bytes + offset, std::min<size_t>(header.length.get(), sizeof entry));
            if (IsInputKind(entry.kind.get())) image.index[kept++] = entry;
        }
        return true;
    });

    int inputs = 0;
    int maths = 0;
    // The second pass copies blocks in stream order: the nth input block goes to slot n, and
    // likewise for math. Each copy is cut to the smaller of the two lengths, so a 140-byte input
    // block fills its 132 bytes and the last 8 are dropped.
    const k04::StreamWalkResult walk = k04::WalkStream(bytes, length, [&](uint32_t offset, const BlockHeader& header) {
        const size_t blockLength = header.length.get();
        const uint8_t* block = bytes + offset;
        if (header.type == k04::kInputBlock && inputs < kept) {
            std::memcpy(&image.inputs[inputs++], block, std::min(blockLength, sizeof(InputChannelBlock)));
        } else if (header.type == k04::kRecordBlock) {
            std::memcpy(&image.record, block, std::min(blockLength, sizeof(RecordBlock)));
        } else if (header.type == k04::kMathChannelBlock && maths < kMaxMath) {
            MathChannelBlock& math = image.math[maths++];
            std::memcpy(math.head, block, std::min<size_t>(blockLength, kMathHeadBytes));
            WalkMathSubBlocks(bytes, offset, header, [&](uint32_t subOffset, const BlockHeader& subHeader) {
                // The place depends on the sub-block's type, not on its order in the stream. A
                // type without a place has size 0 and is skipped.
                const SubBlockSlot slot = MathSubBlockSlot(subHeader.type);
                const uint8_t* sub = block + kMathHeadBytes + subOffset;
                if (slot.size != 0)
                    std::memcpy(reinterpret_cast<uint8_t*>(&math) + slot.offset, sub,
                                std::min<size_t>(subHeader.length.get(), slot.size));
                return true;
            });
        }
        return true;
    });
    // Counts the blocks copied, not the index entries: five entries with three input blocks give
    // 3, so the count covers no slot that this load left unfilled.
    image.inputCount.set(static_cast<uint32_t>(inputs));
    if (maths > 0) image.mathCount.set(static_cast<uint32_t>(maths));
    RefreshPresence();
    return static_cast<int>(walk.offset);
}

// In file mode the buffer must already hold a well-formed stream, which is updated in place and
// keeps its block layout. In the other modes the buffer is plain output space for the raw image.
// The result is 0 when nothing was written because the buffer was refused.
int K04T77xDevice::SaveToBuffer(char* data, unsigned length) {
    if (data == nullptr) return 0;
    auto* bytes = reinterpret_cast<uint8_t*>(data);
    const K04T77xImage& image = config_.image;
    if (mode_ != cfg::kFileMode) {
        if (length < static_cast<unsigned>(kImageSize)) return 0;
        std::memcpy(bytes, &image, sizeof image);
        return kImageSize;
    }

    if (!StreamWellFormed(bytes, length)) return 0;
    // Each block keeps the stream's own header, so the stream stays walkable
    // whatever the image holds; only what follows a header is replaced.
    const auto overwrite = [](uint8_t* to, size_t toLength, const uint8_t* from, size_t fromLength) {
        // The shorter side sets the end, so neither buffer is overrun. A 140-byte input block in
        // the stream gets the bytes after its header up to byte 131 from the image and keeps its
        // last 8.
        const size_t end = std::min(toLength, fromLength);
        if (end > static_cast<size_t>(k04::kHeaderSize))
            std::memcpy(to + k04::kHeaderSize, from + k04::kHeaderSize, end - k04::kHeaderSize);
    };
    int inputs = 0;
    int maths = 0;
    const k04::StreamWalkResult walk = k04::WalkStream(bytes, length, [&](uint32_t offset, const BlockHeader& header) {
        const size_t blockLength = header.length.get();
        uint8_t* block = bytes + offset;
        if (header.type == k04::kInputBlock) {
            // InputHeld also checks the slot range, so surplus input blocks in the stream stay
            // untouched and the array is not indexed beyond its end.
            if (InputHeld(image, inputs))
                overwrite(block, blockLength, reinterpret_cast<const uint8_t*>(&image.inputs[inputs]),
                          sizeof(InputChannelBlock));
            // Advances even when the slot holds nothing, which keeps the nth block of the stream
            // paired with slot n, the same pairing LoadFromBuffer uses.
            ++inputs;
        } else if (header.type == k04::kRecordBlock) {
            if (RecordHeld(image))
                overwrite(block, blockLength, reinterpret_cast<const uint8_t*>(&image.record), sizeof(RecordBlock));
        } else if (header.type == k04::kMathChannelBlock) {
            if (MathHeld(image, maths)) {
                const MathChannelBlock& math = image.math[maths];
                // The head and the sub-blocks are replaced separately, because the sub-block
                // headers in between belong to the stream and must survive for the nested walk
                // that follows.
                overwrite(block, blockLength, math.head, kMathHeadBytes);
                WalkMathSubBlocks(bytes, offset, header, [&](uint32_t subOffset, const BlockHeader& subHeader) {
                    const SubBlockSlot slot = MathSubBlockSlot(subHeader.type);
                    if (slot.size != 0)
                        overwrite(block + kMathHeadBytes + subOffset, subHeader.length.get(),
                                  reinterpret_cast<const uint8_t*>(&math) + slot.offset, slot.size);
                    return true;
                });
            }
            ++maths;
        }
        return true;
    });
    return static_cast<int>(walk.offset);
}

}  // namespace k04t77x
