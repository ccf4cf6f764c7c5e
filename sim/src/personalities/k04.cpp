// The K04 family's vendor block protocol and the K04T77x instrument.
//
// Memory map of this personality (every space in 16-bit registers; a byte
// offset B of a space is register B/2, each word sent high byte first):
// - input registers 0x0000-0x7FFF: the index chain (function 0x41, sub-function 1);
// - input registers 0x8000 onward: the device descriptor (function 0x64);
// - holding registers 0x0000-0x7FFF: the data chain (0x66 read, 0x67 write);
// - byte memory 0x0000-0x0053: the 84 data bytes of the last gas composition
//   written with 0x68, as received.
//
// The K04T77x fixture is written here from the block layouts: 8-byte headers
// (length, type, three kept bytes, CRC-16/MODBUS of bytes 0-5, words low byte
// first in the configuration's own byte order) and payloads of a recognisable
// pattern.
#include <algorithm>
#include <cstring>

#include "../crc16.h"
#include "sim/personalities.h"

namespace sim {
namespace k04family {
namespace {

constexpr uint16_t kSpaceRegisters = 0x8000;
constexpr uint16_t kMaxRegistersPerRead = 125;
constexpr size_t kGasDataBytes = 84;

uint16_t Word(const Bytes& pdu, size_t at) { return static_cast<uint16_t>(pdu[at] << 8 | pdu[at + 1]); }

// A read of `count` registers from `first` of a space that begins at `base`
// of `memory`; the reply starts with `head` (function and any echoed bytes).
std::optional<Bytes> ReadSpace(const std::vector<uint16_t>& memory, uint32_t base, uint16_t first, uint16_t count,
                               Bytes head, uint8_t function) {
    if (count == 0 || count > kMaxRegistersPerRead) return ExceptionPdu(function, kIllegalDataValue);
    if (uint32_t{first} + count > kSpaceRegisters) return ExceptionPdu(function, kIllegalDataAddress);
    head.push_back(static_cast<uint8_t>(2 * count));
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t value = memory[base + first + i];
        head.push_back(static_cast<uint8_t>(value >> 8));
        head.push_back(static_cast<uint8_t>(value & 0xFF));
    }
    return head;
}

// A block of the configuration format, in the configuration's byte order.
struct Block {
    Bytes bytes;

    Block(uint16_t length, uint8_t type, uint8_t seed) : bytes(length) {
        for (size_t i = 8; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(seed * 31 + i * 7 + 3);
        SetHeader(0, length, type);
    }
    void SetU16(size_t at, uint16_t value) {
        bytes[at] = static_cast<uint8_t>(value & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>(value >> 8);
    }
    void SetHeader(size_t at, uint16_t length, uint8_t type) {
        SetU16(at, length);
        bytes[at + 2] = type;
        bytes[at + 3] = bytes[at + 4] = bytes[at + 5] = 0;
        SetU16(at + 6, Crc16(bytes.data() + at, 6));
    }
};

// Stores configuration bytes at byte offset `at` of a space: each word's low
// byte comes first in the configuration, the register holds the word.
void Store(std::vector<uint16_t>& memory, uint32_t base, uint32_t at, const Bytes& bytes) {
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const uint8_t low = bytes[i];
        const uint8_t high = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        memory[base + (at + i) / 2] = static_cast<uint16_t>(high << 8 | low);
    }
}

Block IndexEntry(uint16_t kind, uint16_t number) {
    Block entry(16, 12, static_cast<uint8_t>(number));
    entry.SetU16(8, kind);
    entry.SetU16(10, number);
    return entry;
}

Block MathBlock(uint8_t seed) {
    Block math(824, 18, seed);
    // Sub-blocks at their fixed places: type, place, length.
    const struct {
        uint8_t type;
        uint16_t at;
        uint16_t length;
    } subBlocks[] = {{13, 120, 320}, {14, 440, 36}, {15, 476, 252}, {16, 728, 52}, {17, 780, 16}, {20, 796, 28}};
    for (const auto& sub : subBlocks) math.SetHeader(sub.at, sub.length, sub.type);
    return math;
}

void FillK04T77xFixture(Slave& slave) {
    auto& index = slave.inputRegisters();
    uint32_t at = 0;
    const auto putIndex = [&](const Block& block) {
        Store(index, 0, at, block.bytes);
        at += static_cast<uint32_t>(block.bytes.size());
    };
    putIndex(IndexEntry(0, 1));
    putIndex(IndexEntry(5, 2));  // not an input channel
    putIndex(IndexEntry(1, 3));
    putIndex(Block(12, 9, 40));  // a block of another type
    putIndex(IndexEntry(2, 4));
    Store(index, 0, at, Bytes(8, 0));

    Block descriptor(kFixtureDescriptorLength, 100, 50);
    descriptor.SetU16(114, kFixtureMathCount);
    Store(index, kDescriptorRegister, 0, descriptor.bytes);

    auto& data = slave.holdingRegisters();
    Store(data, 0, kFixtureInputAt[0], Block(kFixtureInputLength[0], 3, 1).bytes);
    Store(data, 0, kFixtureInputAt[0] + kFixtureInputLength[0], Block(20, 7, 60).bytes);  // skipped type
    Store(data, 0, kFixtureInputAt[1], Block(kFixtureInputLength[1], 3, 2).bytes);
    Store(data, 0, kFixtureInputAt[2], Block(kFixtureInputLength[2], 3, 3).bytes);
    Store(data, 0, kFixtureRecordAt, Block(5042, 4, 4).bytes);
    Store(data, 0, kFixtureMathAt[0], MathBlock(5).bytes);
    Store(data, 0, kFixtureMathAt[1], MathBlock(6).bytes);
    Store(data, 0, kFixtureDataEnd, Bytes(8, 0));
}

}  // namespace

// 0x41: function, sub-function 1, first, count -> function, sub-function, byte count, words.
std::optional<Bytes> ReadIndexChain(Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 6 || pdu[1] != 0x01) return ExceptionPdu(pdu[0], kIllegalDataValue);
    return ReadSpace(slave.inputRegisters(), 0, Word(pdu, 2), Word(pdu, 4), Bytes{pdu[0], pdu[1]}, pdu[0]);
}

// 0x64: function, first, count -> function, byte count, words.
std::optional<Bytes> ReadDescriptor(Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 5) return ExceptionPdu(pdu[0], kIllegalDataValue);
    return ReadSpace(slave.inputRegisters(), kDescriptorRegister, Word(pdu, 1), Word(pdu, 3), Bytes{pdu[0]}, pdu[0]);
}

// 0x66: function, first, count -> function, byte count, words.
std::optional<Bytes> ReadDataChain(Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 5) return ExceptionPdu(pdu[0], kIllegalDataValue);
    return ReadSpace(slave.holdingRegisters(), 0, Word(pdu, 1), Word(pdu, 3), Bytes{pdu[0]}, pdu[0]);
}

// 0x67: function, first, count, words (no byte count) -> function, 0.
std::optional<Bytes> WriteDataChain(Slave& slave, const Bytes& pdu) {
    if (pdu.size() < 5) return ExceptionPdu(pdu[0], kIllegalDataValue);
    const uint16_t first = Word(pdu, 1);
    const uint16_t count = Word(pdu, 3);
    if (count == 0 || count > kMaxRegistersPerRead || pdu.size() != 5 + 2 * size_t{count})
        return ExceptionPdu(pdu[0], kIllegalDataValue);
    if (uint32_t{first} + count > kSpaceRegisters) return ExceptionPdu(pdu[0], kIllegalDataAddress);
    for (uint16_t i = 0; i < count; ++i) slave.holdingRegisters()[first + i] = Word(pdu, 5 + 2 * size_t{i});
    return Bytes{pdu[0], 0x00};
}

// 0x68: function, 0x05, 84, 21 big-endian u32 shares -> function, 0.
std::optional<Bytes> WriteGasComposition(Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 3 + kGasDataBytes || pdu[1] != 0x05 || pdu[2] != kGasDataBytes)
        return ExceptionPdu(pdu[0], kIllegalDataValue);
    std::copy(pdu.begin() + 3, pdu.end(), slave.byteMemory().begin());
    return Bytes{pdu[0], 0x00};
}

void Install(Slave& slave) {
    slave.setHandler(0x41, ReadIndexChain);
    slave.setHandler(0x64, ReadDescriptor);
    slave.setHandler(0x66, ReadDataChain);
    slave.setHandler(0x67, WriteDataChain);
    slave.setHandler(0x68, WriteGasComposition);
}

}  // namespace k04family

void ConfigureK04T77x(Slave& slave) {
    k04family::Install(slave);
    std::lock_guard<std::mutex> lock(slave.mutex());
    k04family::FillK04T77xFixture(slave);
}

}  // namespace sim
