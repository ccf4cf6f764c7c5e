// The T-series instruments (T6BS776, T6BS770 of the new generation; T6BS778,
// T6BS772, T6BS779 of the old one).
//
// Memory map of this personality:
// - holding registers 40000 onward: the configuration blocks at their own
//   register numbers (table below); byte 2k of a block is the high byte of
//   register start + k;
// - function 3 reads whole registers inside one block; function 16 comes in
//   the T-series form without a byte-count byte (function, first, count, the
//   2·count data bytes) and writes inside one writable block, or one register
//   at the commit register (50200 new generation, 49000 old generation);
//   any other frame is refused with an exception reply;
// - byte memory 0x0000-0x0007 records the transfer, each a big-endian u16:
//   commits received, the last commit word (as sent, high byte first), write
//   frames received, and the write frames received before the last commit.
//
// The fixture is a plausible instrument written from the block layouts: card
// slots of analog inputs, an alias, channel tags, units and 4-20 mA ranges,
// a communication block and a display block.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/personalities.h"

namespace sim {
namespace tseries {
namespace {

struct Block {
    uint16_t first;
    uint16_t bytes;
    bool writable;
};

constexpr std::array kNewBlocks{
    Block{40000, 20, true},   Block{40200, 20, true},  Block{40400, 84, false},  Block{40600, 2304, true},
    Block{43600, 1344, true}, Block{45400, 128, true}, Block{45600, 636, true},  Block{46600, 292, true},
    Block{47000, 8, true},    Block{47200, 36, true},  Block{48000, 1024, true}, Block{49000, 2208, true},
};

constexpr uint16_t kMaxWriteRegisters = 120;
constexpr uint16_t kMaxReadRegisters = 125;

struct Generation {
    bool newGeneration;
    uint16_t commitRegister;
};

uint16_t Word(const Bytes& pdu, size_t at) { return static_cast<uint16_t>(pdu[at] << 8 | pdu[at + 1]); }

// The block that holds registers first .. first+count-1 whole, or null.
const Block* BlockOf(const Generation& generation, uint32_t first, uint32_t count) {
    const size_t blocks = generation.newGeneration ? kNewBlocks.size() : kNewBlocks.size() - 1;
    for (size_t i = 0; i < blocks; ++i) {
        const Block& block = kNewBlocks[i];
        if (first >= block.first && first + count <= block.first + block.bytes / 2u) return &block;
    }
    return nullptr;
}

void PutCounter(Slave& slave, size_t at, uint16_t value) {
    slave.byteMemory()[at] = static_cast<uint8_t>(value >> 8);
    slave.byteMemory()[at + 1] = static_cast<uint8_t>(value);
}

uint16_t Counter(Slave& slave, size_t at) {
    return static_cast<uint16_t>(slave.byteMemory()[at] << 8 | slave.byteMemory()[at + 1]);
}

std::optional<Bytes> Read(const Generation& generation, Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 5) return ExceptionPdu(pdu[0], kIllegalDataValue);
    const uint16_t first = Word(pdu, 1);
    const uint16_t count = Word(pdu, 3);
    if (count == 0 || count > kMaxReadRegisters) return ExceptionPdu(pdu[0], kIllegalDataValue);
    if (BlockOf(generation, first, count) == nullptr) return ExceptionPdu(pdu[0], kIllegalDataAddress);
    Bytes reply{pdu[0], static_cast<uint8_t>(2 * count)};
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t value = slave.holdingRegisters()[first + i];
        reply.push_back(static_cast<uint8_t>(value >> 8));
        reply.push_back(static_cast<uint8_t>(value));
    }
    return reply;
}

std::optional<Bytes> Write(const Generation& generation, Slave& slave, const Bytes& pdu) {
    if (pdu.size() < 7) return ExceptionPdu(pdu[0], kIllegalDataValue);
    const uint16_t first = Word(pdu, 1);
    const uint16_t count = Word(pdu, 3);
    // No byte-count byte: the data follow the count at once, exactly 2·count bytes.
    if (count == 0 || count > kMaxWriteRegisters || pdu.size() != 5 + 2 * size_t{count})
        return ExceptionPdu(pdu[0], kIllegalDataValue);
    const bool commit = first == generation.commitRegister && count == 1;
    const Block* block = commit ? nullptr : BlockOf(generation, first, count);
    if (!commit && (block == nullptr || !block->writable)) return ExceptionPdu(pdu[0], kIllegalDataAddress);
    for (uint16_t i = 0; i < count; ++i) slave.holdingRegisters()[first + i] = Word(pdu, 5 + 2 * size_t{i});
    const uint16_t writes = Counter(slave, kWriteFramesAt);
    if (commit) {
        PutCounter(slave, kCommitsAt, static_cast<uint16_t>(Counter(slave, kCommitsAt) + 1));
        PutCounter(slave, kCommitWordAt, Word(pdu, 5));
        PutCounter(slave, kWritesBeforeCommitAt, writes);
    } else {
        PutCounter(slave, kWriteFramesAt, static_cast<uint16_t>(writes + 1));
    }
    return Bytes(pdu.begin(), pdu.begin() + 5);
}

// Writes bytes at byte offset `at` of the block that starts at `first`.
void Put(Slave& slave, uint16_t first, size_t at, const void* data, size_t size) {
    auto& registers = slave.holdingRegisters();
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        uint16_t& word = registers[first + (at + i) / 2];
        word = (at + i) % 2 == 0 ? static_cast<uint16_t>(bytes[i] << 8 | (word & 0xFF))
                                 : static_cast<uint16_t>((word & 0xFF00) | bytes[i]);
    }
}

void PutU8(Slave& slave, uint16_t first, size_t at, uint8_t value) { Put(slave, first, at, &value, 1); }

void PutLe16(Slave& slave, uint16_t first, size_t at, uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Put(slave, first, at, bytes, 2);
}

void PutLe32(Slave& slave, uint16_t first, size_t at, uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    Put(slave, first, at, bytes, 4);
}

void PutText(Slave& slave, uint16_t first, size_t at, const std::string& text) {
    Put(slave, first, at, text.data(), text.size());
}

void FillFixture(Slave& slave, const char* alias) {
    // Hardware block: three input cards of eight, an output card, two empty slots.
    const uint8_t slots[6][2] = {{1, 8}, {1, 8}, {3, 8}, {2, 4}, {0, 0}, {0, 0}};
    for (size_t s = 0; s < 6; ++s) {
        PutU8(slave, 40400, 12 * s, slots[s][0]);
        PutU8(slave, 40400, 12 * s + 1, slots[s][1]);
    }
    PutText(slave, 40000, 0, alias);
    PutU8(slave, 40000, 18, 1);   // English
    PutLe16(slave, 40200, 0, 5);  // record every 5 s
    PutU8(slave, 40200, 8, 5);    // power on
    for (size_t n = 0; n < 24; ++n) {
        const size_t at = 48 * n;
        char tag[16];
        std::snprintf(tag, sizeof tag, "TT-%03zu", 101 + n);
        PutText(slave, 40600, at, tag);
        PutText(slave, 40600, at + 16, "kPa");
        PutU8(slave, 40600, at + 29, 1);        // one decimal
        PutU8(slave, 40600, at + 32, 3);        // burnout "-.--"
        PutLe16(slave, 40600, at + 36, 4000);   // 4.000 mA
        PutLe16(slave, 40600, at + 38, 20000);  // 20.000 mA
        PutLe16(slave, 40600, at + 42, 1000);   // 0.0 .. 100.0
        PutLe16(slave, 40600, at + 44, 10);     // k = 1.0
        PutU8(slave, 40600, at + 25, 1);
        PutU8(slave, 43600, 28 * n + 1, 1);  // alarm rise and fall times
        PutU8(slave, 43600, 28 * n + 2, 1);
    }
    PutU8(slave, 46600, 0, 80);  // brightness 80 %
    for (size_t m = 0; m < 8; ++m) {
        PutU8(slave, 46600, 4 + 4 + 4 * m, static_cast<uint8_t>(m + 1));
        PutU8(slave, 46600, 4 + 5 + 4 * m, static_cast<uint8_t>(m));
    }
    PutU8(slave, 46600, 4, 1);
    PutU8(slave, 47200, 0, 1);       // address 1
    PutU8(slave, 47200, 1, 1);       // "2-1 4-3"
    PutLe32(slave, 47200, 4, 9600);  // baud rate
    const uint8_t ip[4] = {192, 168, 1, 20};
    const uint8_t mask[4] = {255, 255, 255, 0};
    const uint8_t gateway[4] = {192, 168, 1, 1};
    Put(slave, 47200, 12, ip, 4);
    Put(slave, 47200, 16, mask, 4);
    Put(slave, 47200, 20, gateway, 4);
    PutLe16(slave, 47200, 32, 502);
    PutLe16(slave, 47200, 34, 60);
    // Report: three shifts, 08:00, 16:00 and 00:00 (the last one past midnight).
    const char* shifts[3] = {"Early", "Late", "Night"};
    const uint8_t starts[3] = {8, 16, 0};
    for (size_t i = 0; i < 3; ++i) {
        PutText(slave, 45600, 9 * i, shifts[i]);
        PutU8(slave, 45600, 45 + 2 * i, starts[i]);
    }
    PutU8(slave, 45600, 55, 3);
}

void Configure(Slave& slave, Generation generation, const char* alias) {
    slave.setHandler(3, [generation](Slave& s, const Bytes& pdu) { return Read(generation, s, pdu); });
    slave.setHandler(16, [generation](Slave& s, const Bytes& pdu) { return Write(generation, s, pdu); });
    std::lock_guard<std::mutex> lock(slave.mutex());
    FillFixture(slave, alias);
}

}  // namespace
}  // namespace tseries

void ConfigureT6BS776(Slave& slave) { tseries::Configure(slave, {true, 50200}, "T6BS776"); }
void ConfigureT6BS770(Slave& slave) { tseries::Configure(slave, {true, 50200}, "T6BS770"); }
void ConfigureT6BS778(Slave& slave) { tseries::Configure(slave, {false, 49000}, "T6BS778"); }
void ConfigureT6BS772(Slave& slave) { tseries::Configure(slave, {false, 49000}, "T6BS772"); }
void ConfigureT6BS779(Slave& slave) { tseries::Configure(slave, {false, 49000}, "T6BS779"); }

}  // namespace sim
