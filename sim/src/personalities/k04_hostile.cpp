// The hostile K04T77x: well-formed chains around payloads that no instrument
// would hold. Every payload byte is a pattern (texts without an ending zero,
// codes outside every table), and the chains carry what a reader must skip or
// clip: an index entry of a kind that is no input, blocks of unknown types, an
// input block longer than the K04T77x's 132 bytes. The places are those that
// sim/personalities.h gives as kFixture*.
#include <stdexcept>

#include "k04_blocks.h"
#include "sim/personalities.h"

namespace sim::k04family {
namespace {

Block Patterned(uint16_t length, uint8_t type, uint8_t seed) {
    Block block(length, type);
    for (size_t i = 8; i < block.bytes.size(); ++i) block.bytes[i] = static_cast<uint8_t>(seed * 31 + i * 7 + 3);
    return block;
}

Block IndexEntry(uint16_t kind, uint16_t number) {
    Block entry = Patterned(16, 12, static_cast<uint8_t>(number));
    entry.SetU16(8, kind);
    entry.SetU16(10, number);
    return entry;
}

Block MathBlock(uint8_t seed) {
    Block math = Patterned(kMathBlockLength, 18, seed);
    for (const SubBlockPlace& sub : kMathSubBlocks) math.SetHeader(sub.at, sub.length, sub.type);
    return math;
}

void Expect(uint32_t at, uint32_t expected) {
    if (at != expected) throw std::logic_error("K04 hostile fixture: a block is not where kFixture* says");
}

}  // namespace

void WriteHostileFixture(Slave& slave) {
    ChainWriter index(slave.inputRegisters(), 0);
    Expect(index.Put(IndexEntry(0, 1).bytes), kFixtureIndexEntryAt[0]);
    index.Put(IndexEntry(5, 2).bytes);  // not an input channel
    Expect(index.Put(IndexEntry(1, 3).bytes), kFixtureIndexEntryAt[1]);
    index.Put(Patterned(12, 9, 40).bytes);  // a block of another type
    Expect(index.Put(IndexEntry(2, 4).bytes), kFixtureIndexEntryAt[2]);
    index.End();

    Block descriptor = Patterned(kFixtureDescriptorLength, 100, 50);
    descriptor.SetU16(114, kFixtureMathCount);
    Store(slave.inputRegisters(), kDescriptorRegister, 0, descriptor.bytes);

    ChainWriter data(slave.holdingRegisters(), 0);
    Expect(data.Put(Patterned(kFixtureInputLength[0], 3, 1).bytes), kFixtureInputAt[0]);
    data.Put(Patterned(20, 7, 60).bytes);  // a type the K04T77x skips
    Expect(data.Put(Patterned(kFixtureInputLength[1], 3, 2).bytes), kFixtureInputAt[1]);
    Expect(data.Put(Patterned(kFixtureInputLength[2], 3, 3).bytes), kFixtureInputAt[2]);
    Expect(data.Put(Patterned(5042, 4, 4).bytes), kFixtureRecordAt);
    Expect(data.Put(MathBlock(5).bytes), kFixtureMathAt[0]);
    Expect(data.Put(MathBlock(6).bytes), kFixtureMathAt[1]);
    Expect(data.End(), kFixtureDataEnd);
}

}  // namespace sim::k04family
