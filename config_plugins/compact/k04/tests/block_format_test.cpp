// The typed-block format: header CRC, the rules that end or break a chain, and
// the walk over a block stream held in a buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "block_header.h"
#include "chain_walk.h"
#include "crc/crc16_modbus.h"

namespace {

using k04::BlockHeader;
using k04::ChainStep;

// The first check pins the CRC routine itself with the usual check string, whose CRC-16/MODBUS
// value is 0x4B37, so a failure further down points to the header code.
TEST(BlockHeader, CrcIsModbusOverTheFirstSixBytes) {
    const char* text = "123456789";
    EXPECT_EQ(crc::Crc16Modbus(reinterpret_cast<const uint8_t*>(text), 9), 0x4B37);

    // The length is stored low byte first: 0x84 0x00 is 132. The last two bytes are the CRC of the
    // six before them.
    const uint8_t inputHeader[8] = {0x84, 0x00, 0x03, 0x00, 0x00, 0x00, 0x1E, 0x1B};
    const BlockHeader header = k04::ReadHeader(inputHeader);
    EXPECT_EQ(header.length.get(), 132);
    EXPECT_EQ(header.type, k04::kInputBlock);
    EXPECT_TRUE(k04::HeaderCrcValid(header));
    EXPECT_EQ(std::memcmp(&header, inputHeader, 8), 0);
    // The same bytes are now made from length and type, which shows that reading and making agree.
    const BlockHeader made = k04::MakeHeader(132, k04::kInputBlock);
    EXPECT_EQ(std::memcmp(&made, inputHeader, 8), 0);
}

TEST(ChainWalk, InstrumentHeadersEndBreakOrGoOn) {
    BlockHeader badCrc = k04::MakeHeader(132, 3);
    // Flipping one bit makes the CRC wrong whatever its value was.
    badCrc.crc.set(static_cast<uint16_t>(badCrc.crc.get() ^ 1));
    const struct {
        const char* what;
        BlockHeader header;
        uint32_t offset;
        bool checkCrc;
        ChainStep step;
    } cases[] = {
        {"eight zero bytes", BlockHeader{}, 40, true, ChainStep::kEnd},
        {"a block", k04::MakeHeader(132, 3), 0, true, ChainStep::kBlock},
        {"length 8", k04::MakeHeader(8, 3), 0, true, ChainStep::kBroken},
        {"length 2", k04::MakeHeader(2, 3), 0, true, ChainStep::kBroken},
        {"odd length", k04::MakeHeader(133, 3), 0, true, ChainStep::kBroken},
        {"ends at the space's end", k04::MakeHeader(132, 3), 65536 - 132, true, ChainStep::kBlock},
        {"wraps past the space", k04::MakeHeader(132, 3), 65536 - 130, true, ChainStep::kBroken},
        {"wrong CRC in the data chain", badCrc, 0, true, ChainStep::kBroken},
        {"wrong CRC in the index chain", badCrc, 0, false, ChainStep::kBlock},
    };
    // The edge cases turn on offset plus length: 65404 + 132 is exactly 65536 and still a block,
    // while 65406 + 132 is 65538 and breaks the chain. The text in what tells which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(k04::ClassifyInstrumentHeader(c.header, c.offset, c.checkCrc), c.step) << c.what;
}

// Each block takes at least 8 bytes, even for a length of 0 or 1, so that its whole header fits.
// The 0xA5 filling keeps a block's body from looking like the zero header that ends a stream.
std::vector<uint8_t> Stream(std::initializer_list<std::pair<uint16_t, uint8_t>> blocks) {
    std::vector<uint8_t> stream;
    for (auto [length, type] : blocks) {
        const size_t at = stream.size();
        stream.resize(at + std::max<size_t>(length, 8), 0xA5);
        const BlockHeader header = k04::MakeHeader(length, type);
        // The address is taken after the resize, which may have moved the buffer.
        std::memcpy(stream.data() + at, &header, 8);
    }
    return stream;
}

TEST(ChainWalk, StreamWalkStopsSafelyOnMalformedHeaders) {
    const struct {
        const char* what;
        std::vector<uint8_t> stream;
        bool ok;
        uint32_t stopsAt;
        int visited;
    } cases[] = {
        {"three blocks", Stream({{16, 12}, {132, 3}, {20, 7}}), true, 168, 3},
        {"a zero header ends it",
         [] {
             // Adds 24 zero bytes behind the 16-byte block, so the walk ends at 16 without an
             // error.
             auto s = Stream({{16, 12}});
             s.resize(40, 0);
             return s;
         }(),
         true, 16, 1},
        {"length 0 with other bytes", Stream({{16, 12}, {0, 3}, {16, 12}}), false, 16, 1},
        {"length 1", Stream({{16, 12}, {1, 3}, {16, 12}}), false, 16, 1},
        {"length 7", Stream({{7, 3}, {16, 12}}), false, 0, 0},
        {"odd length", Stream({{17, 3}, {16, 12}}), false, 0, 0},
        {"block runs past the buffer",
         [] {
             // The second block starts at 16 and needs bytes up to 148, but only 100 are left.
             auto s = Stream({{16, 12}, {132, 3}});
             s.resize(100);
             return s;
         }(),
         false, 16, 1},
        {"only a header's worth left",
         [] {
             // Leaves 8 bytes of 0x11 behind the first block. Read as a header they would have the
             // odd length 0x1111, so the expected success shows that a remainder this short ends
             // the walk unread.
             auto s = Stream({{16, 12}});
             s.resize(24, 0x11);
             return s;
         }(),
         true, 16, 1},
        {"empty", {}, true, 0, 0},
    };
    for (const auto& c : cases) {
        int visited = 0;
        // The comma expression counts the block and then yields true, so the callback never stops
        // the walk and visited depends on the stream alone.
        const auto result = k04::WalkStream(c.stream.data(), static_cast<uint32_t>(c.stream.size()),
                                            [&](uint32_t, const BlockHeader&) { return ++visited, true; });
        EXPECT_EQ(result.ok, c.ok) << c.what;
        EXPECT_EQ(result.offset, c.stopsAt) << c.what;
        EXPECT_EQ(visited, c.visited) << c.what;
    }
}

}  // namespace
