#include "chain_walk.h"

namespace k04 {

ChainStep ClassifyInstrumentHeader(const BlockHeader& header, uint32_t offset, bool checkCrc) {
    if (IsEndOfChain(header)) return ChainStep::kEnd;
    const uint32_t length = header.length.get();
    // An odd length would put the next header between registers; a block past
    // the space would wrap the 16-bit offsets back to the chain's start.
    if (length <= static_cast<uint32_t>(kHeaderSize) || length % 2 != 0) return ChainStep::kBroken;
    if (offset + length > kSpaceSize) return ChainStep::kBroken;
    if (checkCrc && !HeaderCrcValid(header)) return ChainStep::kBroken;
    return ChainStep::kBlock;
}

StreamWalkResult WalkStream(const uint8_t* data, uint32_t length, const StreamVisitor& visit) {
    uint32_t offset = 0;
    while (length - offset > static_cast<uint32_t>(kHeaderSize)) {
        const BlockHeader header = ReadHeader(data + offset);
        const uint32_t blockLength = header.length.get();
        if (blockLength == 0) return {IsEndOfChain(header), offset};
        // Below a header's size the next "header" would be payload bytes.
        if (blockLength < static_cast<uint32_t>(kHeaderSize) || blockLength % 2 != 0) return {false, offset};
        if (blockLength > length - offset) return {false, offset};
        if (!visit(offset, header)) return {true, offset};
        offset += blockLength;
    }
    return {true, offset};
}

}  // namespace k04
