/*
 * Plays a Modbus instrument from one table row: Play installs Read and Write as handlers, lets the
 * family's filler set the holding registers and then seals the checksums. Both handlers look up
 * the addressed block with BlockOf, and Write hands a write at the commit register to Commit. The
 * configuration lives in the holding registers, while byte memory keeps the transfer counters.
 * BlockBytes gives a byte view of a block, and sealing and checking walk the records through the
 * same EachRecord, so they agree on where each checksum lies.
 */
#include "register_instrument.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "sim/personalities.h"

namespace sim::registers {
namespace {

// Stands at kBadChecksumAt from the start and after a refusal caused by the commit word alone; an
// accepted commit leaves the last value there.
constexpr uint16_t kNoBlock = 0xFFFF;

// Reads high byte first; the caller must have checked that the PDU reaches at + 1.
uint16_t Word(const Bytes& pdu, size_t at) { return static_cast<uint16_t>(pdu[at] << 8 | pdu[at + 1]); }

uint16_t Record(Slave& slave, size_t at) {
    return static_cast<uint16_t>(slave.byteMemory()[at] << 8 | slave.byteMemory()[at + 1]);
}

void SetRecord(Slave& slave, size_t at, uint16_t value) {
    slave.byteMemory()[at] = static_cast<uint8_t>(value >> 8);
    slave.byteMemory()[at + 1] = static_cast<uint8_t>(value);
}

// The counter wraps from 65535 to 0.
void CountRecord(Slave& slave, size_t at) { SetRecord(slave, at, static_cast<uint16_t>(Record(slave, at) + 1)); }

// The block that holds registers first .. first+count-1 whole, or null.
const Block* BlockOf(const InstrumentRow& row, uint32_t first, uint32_t count) {
    // The 32-bit arguments keep first + count from wrapping at 65536. In a 56-byte block at 0,
    // which has 28 registers, register 27 with count 1 is held and with count 2 is not.
    const auto found =
        std::find_if(row.blocks.begin(), row.blocks.end(), [&](const Block& b) { return b.Holds(first, count); });
    return found == row.blocks.end() ? nullptr : &*found;
}

std::optional<Bytes> Read(const InstrumentRow& row, Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 5) return ExceptionPdu(pdu[0], kIllegalDataValue);
    const uint16_t first = Word(pdu, 1);
    const uint16_t count = Word(pdu, 3);
    // The limit also keeps the reply's length in one byte: 120 registers make 240.
    if (count == 0 || count > row.frames.readRegisters) return ExceptionPdu(pdu[0], kIllegalDataValue);
    if (BlockOf(row, first, count) == nullptr) return ExceptionPdu(pdu[0], kIllegalDataAddress);
    Bytes reply{pdu[0], static_cast<uint8_t>(2 * count)};
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t value = slave.holdingRegisters()[first + i];
        reply.push_back(static_cast<uint8_t>(value >> 8));
        reply.push_back(static_cast<uint8_t>(value));
    }
    return reply;
}

// Calls visit(first byte, length) for each checksummed record of the block.
template <class Visit>
void EachRecord(const Block& block, const Visit& visit) {
    // Must come before the division below, which has no answer for 0 records.
    if (block.checksummedRecords == 0) return;
    const size_t recordBytes = block.bytes / block.checksummedRecords;
    // The block's size must be a whole multiple of its record count; 240 bytes in 4 records give
    // visits at 0, 60, 120 and 180.
    for (size_t at = 0; at < block.bytes; at += recordBytes) visit(at, recordBytes);
}

// The first register of the first checksummed block or record whose checksum
// does not hold, or nothing.
std::optional<uint16_t> FirstBadChecksum(Slave& slave, const InstrumentRow& row, uint32_t addend) {
    std::optional<uint16_t> bad;
    for (const Block& block : row.blocks) {
        const BlockBytes bytes(slave, block);
        EachRecord(block, [&](size_t at, size_t recordBytes) {
            const uint32_t carried = bytes.GetLe32(at + recordBytes - 4);
            // The walk goes on after a hit, so the test of bad keeps the first one. at / 2 turns
            // bytes into registers: the record at byte 60 of block 800 is reported as 830.
            if (!bad && carried != Checksum(bytes.Get(at, recordBytes - 4), addend))
                bad = static_cast<uint16_t>(block.first + at / 2);
        });
    }
    return bad;
}

std::optional<Bytes> Commit(const InstrumentRow& row, const Guards& guards, Slave& slave, const Bytes& pdu,
                            size_t dataAt) {
    namespace record = transfer;
    const uint16_t sent = Word(pdu, dataAt);
    // Recorded before any check, so a refused commit shows its word too. Data bytes 34 12 (hex)
    // are recorded as 0x3412 but compared with the guard as 0x1234.
    SetRecord(slave, record::kCommitWordAt, sent);
    // Low byte first: the word as it lies in the instrument's memory.
    const auto word = static_cast<uint16_t>(pdu[dataAt] | pdu[dataAt + 1] << 8);
    std::optional<uint16_t> badChecksum;
    // Runs even when the word is wrong, so one refusal can report a bad checksum as well.
    if (guards.checksumAddend) badChecksum = FirstBadChecksum(slave, row, *guards.checksumAddend);
    if ((guards.commitWord && *guards.commitWord != word) || badChecksum) {
        CountRecord(slave, record::kCommitsRefusedAt);
        SetRecord(slave, record::kBadChecksumAt, badChecksum.value_or(kNoBlock));
        return ExceptionPdu(pdu[0], kIllegalDataValue);
    }
    CountRecord(slave, record::kCommitsAt);
    // The write counter is a running total that no commit resets; the commit frame itself is not
    // in it.
    SetRecord(slave, record::kWritesBeforeCommitAt, Record(slave, record::kWriteFramesAt));
    return Bytes(pdu.begin(), pdu.begin() + 5);
}

std::optional<Bytes> Write(const InstrumentRow& row, const Guards& guards, Slave& slave, const Bytes& pdu) {
    if (pdu.size() < 5) return ExceptionPdu(pdu[0], kIllegalDataValue);
    const uint16_t first = Word(pdu, 1);
    const uint16_t count = Word(pdu, 3);
    const size_t dataAt = row.frames.byteCount ? 6 : 5;
    const size_t dataBytes = 2 * size_t{count};
    // The size test comes first because it proves that pdu[5] exists. Two registers take 10 bytes
    // with the byte count, which must then be 4, and 9 without it.
    const bool formHolds = pdu.size() == dataAt + dataBytes && (!row.frames.byteCount || pdu[5] == dataBytes);
    if (count == 0 || count > row.frames.writeRegisters || !formHolds) return ExceptionPdu(pdu[0], kIllegalDataValue);
    // Tested before the block lookup, since the commit register need not lie in a block. The word
    // goes to Commit and is not stored in the holding registers.
    if (first == row.commitRegister) {
        if (count != 1) return ExceptionPdu(pdu[0], kIllegalDataValue);
        return Commit(row, guards, slave, pdu, dataAt);
    }
    const Block* block = BlockOf(row, first, count);
    if (block == nullptr || block->readOnly) return ExceptionPdu(pdu[0], kIllegalDataAddress);
    // Reached only after every check, so a refused frame leaves no register half written.
    for (uint16_t i = 0; i < count; ++i) slave.holdingRegisters()[first + i] = Word(pdu, dataAt + 2 * size_t{i});
    CountRecord(slave, transfer::kWriteFramesAt);
    return Bytes(pdu.begin(), pdu.begin() + 5);
}

}  // namespace

uint8_t BlockBytes::Get(size_t at) const {
    const uint16_t word = registers_[block_.first + at / 2];
    return at % 2 == 0 ? static_cast<uint8_t>(word >> 8) : static_cast<uint8_t>(word);
}

// Replaces one half of a register and keeps the other: offset 29 is the low byte of register first
// + 14. The bound stops a filler from spilling into whatever follows the block.
void BlockBytes::Set(size_t at, uint8_t value) {
    if (at >= block_.bytes) throw std::out_of_range("a fixture byte outside its block");
    uint16_t& word = registers_[block_.first + at / 2];
    word = at % 2 == 0 ? static_cast<uint16_t>(value << 8 | (word & 0xFF))
                       : static_cast<uint16_t>((word & 0xFF00) | value);
}

std::vector<uint8_t> BlockBytes::Get(size_t at, size_t size) const {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = Get(at + i);
    return bytes;
}

// Goes from the highest byte down, shifting each one in: bytes 2C 01 00 00 (hex) give 300.
uint32_t BlockBytes::GetLe32(size_t at) const {
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) value = value << 8 | Get(at + i);
    return value;
}

void BlockBytes::Put(size_t at, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) Set(at + i, bytes[i]);
}

// The low byte goes to the lower offset, so at an even offset 4000 (0x0FA0) reads back as register
// value 0xA00F.
void BlockBytes::PutLe16(size_t at, uint16_t value) {
    Set(at, static_cast<uint8_t>(value));
    Set(at + 1, static_cast<uint8_t>(value >> 8));
}

void BlockBytes::PutLe32(size_t at, uint32_t value) {
    PutLe16(at, static_cast<uint16_t>(value));
    PutLe16(at + 2, static_cast<uint16_t>(value >> 16));
}

// The sum takes the addend's 32-bit type and wraps there; bytes 1, 2, 3 with addend 10 give 16.
uint32_t Checksum(const std::vector<uint8_t>& bytes, uint32_t addend) {
    return std::accumulate(bytes.begin(), bytes.end(), addend);
}

// Overwrites the last four bytes of each record, so it must follow the last change to the bytes
// before them.
void SealChecksums(Slave& slave, const InstrumentRow& row, uint32_t addend) {
    for (const Block& block : row.blocks) {
        BlockBytes bytes(slave, block);
        EachRecord(block, [&](size_t at, size_t recordBytes) {
            bytes.PutLe32(at + recordBytes - 4, Checksum(bytes.Get(at, recordBytes - 4), addend));
        });
    }
}

// Matches only a block's first register, unlike BlockOf, which takes any range inside a block.
const Block* BlockAt(const InstrumentRow& row, uint16_t first) {
    const auto found =
        std::find_if(row.blocks.begin(), row.blocks.end(), [&](const Block& b) { return b.first == first; });
    return found == row.blocks.end() ? nullptr : &*found;
}

// Returns a reference into the model tables, not a copy; an unknown name throws.
const InstrumentRow& RowNamed(const std::string& name) {
    for (const auto rows : {TSeriesRows(), K55Rows()}) {
        for (const InstrumentRow& row : rows)
            if (name == row.name) return row;
    }
    throw std::invalid_argument("no register instrument " + name);
}

// The handlers keep a reference to the row, which must outlive them, but their own copy of the
// guards.
void Play(Slave& slave, const InstrumentRow& row, const Guards& guards) {
    slave.setHandler(3, [&row](Slave& s, const Bytes& pdu) { return Read(row, s, pdu); });
    slave.setHandler(16, [&row, guards](Slave& s, const Bytes& pdu) { return Write(row, guards, s, pdu); });
    // Nothing reaches the registers past the two functions' rules.
    slave.setHandler(4, nullptr);
    slave.setHandler(6, nullptr);
    // The fillers and SealChecksums write through BlockBytes, which leaves locking to its caller.
    std::lock_guard<std::mutex> lock(slave.mutex());
    row.family->fill(slave, row);
    SetRecord(slave, transfer::kBadChecksumAt, kNoBlock);
    // Comes after the fill, with the addend Commit will check, so an untouched instrument passes
    // its checksum test.
    SealChecksums(slave, row, guards.checksumAddend.value_or(0));
}

}  // namespace sim::registers

namespace sim {

// These models differ only in the row looked up; a name absent from the tables throws here, before
// any handler is set.
void ConfigureT6BS776(Slave& slave) { registers::Play(slave, registers::RowNamed("T6BS776"), {}); }
void ConfigureT6BS770(Slave& slave) { registers::Play(slave, registers::RowNamed("T6BS770"), {}); }
void ConfigureT6BS778(Slave& slave) { registers::Play(slave, registers::RowNamed("T6BS778"), {}); }
void ConfigureT6BS772(Slave& slave) { registers::Play(slave, registers::RowNamed("T6BS772"), {}); }
void ConfigureT6BS779(Slave& slave) { registers::Play(slave, registers::RowNamed("T6BS779"), {}); }

}  // namespace sim
