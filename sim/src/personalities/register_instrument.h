#pragma once
// The instruments configured through blocks of holding registers (the T-series
// recorders and flow computers, the K55 controllers), played from one table
// row per model: the blocks the instrument has, the frames it takes, its
// commit register and what its memory holds when it starts.
//
// How such an instrument answers:
// - each block lies at its own register numbers; byte 2k of a block is the
//   high byte of register first + k (the order the bytes travel in);
// - function 3 reads whole registers inside one block, at most the form's read
//   limit (T-series 120, K55 80); a count of 0 or above the limit is refused
//   with exception 3 (illegal data value), a range outside every block or
//   across two blocks with exception 2 (illegal data address);
// - function 16 comes in the family's form: the T-series frame has no
//   byte-count byte (function, first, count, then exactly 2 x count bytes),
//   the K55 frame has it (function, first, count, byte count = 2 x count, the
//   bytes). A frame of the other form, or with more registers than the model
//   takes (48 on the instruments of 96-byte write frames, 120 on the other
//   T-series, 80 on the K55), is refused with exception 3 and nothing of it is
//   stored; a write outside one writable block (a read-only block included) is
//   refused with exception 2. A write stored is answered with the echo of
//   function, first register and count;
// - one register written at the commit register is the order to take the
//   configuration. Its two bytes are the commit word low byte first, as the
//   word lies in the instrument's memory. With a commit word configured, a
//   different word is refused with exception 3; with a checksum addend
//   configured (K55), so is a commit while any writable block or record
//   carries a checksum other than the byte sum of what precedes it plus the
//   addend (a little-endian 32-bit value in its last four bytes). A refused
//   commit leaves the written registers as they are, not taken;
// - any other function (6 and 4 among them) is refused with exception 1.
// Byte memory 0x0000-0x000B records the transfers for tests (sim/personalities.h).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/models.h"
#include "sim/slave.h"

namespace sim::registers {

struct Block {
    uint16_t first;
    uint16_t bytes;
    bool readOnly = false;
    // Records of the block that each end in a checksum (K55); 0: none.
    uint8_t checksummedRecords = 0;

    uint32_t Registers() const { return bytes / 2u; }
    bool Holds(uint32_t reg, uint32_t count) const { return reg >= first && reg + count <= first + Registers(); }
};

// The frames an instrument takes.
struct FrameForm {
    bool byteCount;           // function 16 carries its byte-count byte
    uint16_t readRegisters;   // most registers one read may ask for
    uint16_t writeRegisters;  // most registers one write frame may carry
};

inline constexpr FrameForm kTSeriesFrames{false, 120, 120};
inline constexpr FrameForm kShortTSeriesFrames{false, 120, 48};
inline constexpr FrameForm kK55Frames{true, 80, 80};

// A card slot of the T-series hardware block: its card type and channels.
struct CardSlot {
    uint8_t type;
    uint8_t channels;
};

struct InstrumentRow;

// What a family's instruments hold when they start, beyond the blocks.
struct Family {
    // Fills the configuration from the row (under the slave's lock).
    void (*fill)(Slave& slave, const InstrumentRow& row);
    CardSlot slots[2];      // T-series: the hardware block's first two slots
    uint8_t inputs;         // input records in use (K55: the analog inputs)
    uint8_t virtualInputs;  // K55B: the virtual channels
    uint8_t displayGroups;  // T-series: groups of the display block
    uint8_t relays;         // T-series: the relays the device information names
};

struct InstrumentRow {
    const char* name;
    std::span<const Block> blocks;
    FrameForm frames;
    uint16_t commitRegister;
    const Family* family;
    // T-series input records: the byte that holds the decimals of k (0: k
    // takes the precision's).
    uint8_t kDecimalsAt = 0;
};

// Every model of the tables (tseries_models.cpp, k55_models.cpp).
std::span<const InstrumentRow> TSeriesRows();
std::span<const InstrumentRow> K55Rows();
const InstrumentRow& RowNamed(const std::string& name);

// Makes the slave the row's instrument with those guards.
void Play(Slave& slave, const InstrumentRow& row, const Guards& guards);

// The fillers of the families (register_fixtures.cpp).
void FillT6BS(Slave& slave, const InstrumentRow& row);
void FillTSeries(Slave& slave, const InstrumentRow& row);
void FillK55(Slave& slave, const InstrumentRow& row);

// The block that starts at `first`, or nullptr.
const Block* BlockAt(const InstrumentRow& row, uint16_t first);

// Bytes of a block as they travel, by byte offset in the block; the slave's
// lock is the caller's.
class BlockBytes {
public:
    BlockBytes(Slave& slave, const Block& block) : registers_(slave.holdingRegisters()), block_(block) {}

    uint8_t Get(size_t at) const;
    void Set(size_t at, uint8_t value);
    std::vector<uint8_t> Get(size_t at, size_t size) const;
    uint32_t GetLe32(size_t at) const;
    void Put(size_t at, const void* data, size_t size);
    void PutLe16(size_t at, uint16_t value);
    void PutLe32(size_t at, uint32_t value);
    void PutText(size_t at, const std::string& text) { Put(at, text.data(), text.size()); }
    const Block& block() const { return block_; }

private:
    std::vector<uint16_t>& registers_;
    const Block& block_;
};

// The K55 checksum of `size` bytes: their sum plus the addend.
uint32_t Checksum(const std::vector<uint8_t>& bytes, uint32_t addend);
// Writes the checksum of every checksummed block and record of the row.
void SealChecksums(Slave& slave, const InstrumentRow& row, uint32_t addend);

}  // namespace sim::registers
