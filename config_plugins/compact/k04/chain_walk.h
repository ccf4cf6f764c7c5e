#pragma once
// Walking typed-block chains safely. A chain read from an instrument lives in a
// register space of 65536 bytes; one read from a file lives in the host's
// buffer. Neither may make the walk stand still, go backwards, wrap or leave
// its space: a header that would is a broken chain, not an end.
#include <cstdint>
#include <functional>

#include "block_header.h"

namespace k04 {

enum class ChainStep {
    kEnd,     // eight zero bytes: the chain is complete
    kBlock,   // a block to take or skip; the next one is at offset + length
    kBroken,  // unreadable chain
};

inline constexpr uint32_t kSpaceSize = 65536;

// One header of an instrument chain at `offset` of its space: broken when the
// length is 8 or less, odd, or the block passes the end of the space; data-chain
// headers must also carry a correct CRC (checkCrc).
ChainStep ClassifyInstrumentHeader(const BlockHeader& header, uint32_t offset, bool checkCrc);

// Walks a block stream held in a buffer (a file-mode configuration), calling
// visit(offset, header) for every block that lies wholly inside the buffer.
// visit returns false to stop early. The walk goes on while a whole header
// fits; it stops at a zero header or a clean end, and fails on a length below
// the header size, an odd length, or a block running past the buffer.
struct StreamWalkResult {
    bool ok;          // false: the stream is malformed at `offset`
    uint32_t offset;  // where the walk stopped
};
using StreamVisitor = std::function<bool(uint32_t offset, const BlockHeader& header)>;
StreamWalkResult WalkStream(const uint8_t* data, uint32_t length, const StreamVisitor& visit);

}  // namespace k04
