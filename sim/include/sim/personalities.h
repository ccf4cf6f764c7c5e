#pragma once
// The instrument personalities the simulator plays: each turns a generic slave
// into one model (its vendor functions and a memory filled from a fixture).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "sim/slave.h"

namespace sim {

// The 48-operation meters (Y8BS574.cpp, k38j547.cpp).
void ConfigureY8BS574(Slave& slave);
void ConfigureK38J547(Slave& slave);

// What the 48-operation meters share (Y8BS574.cpp): the configuration memory
// and its channel blocks, the live and energy registers, and the vendor
// functions 0x13 (records from a time, from the recorded history of
// sim/recorded_history.h), 0x14 (read clock), 0x16 (read configuration bytes)
// and 0x30 (set clock). Every personality answers the identity request of
// sim/identity.h.
namespace meter48 {

// An int16 and its decimals, as the channel blocks carry values.
struct ValueGroup {
    int16_t value;
    uint8_t decimals;
};

struct ChannelFixture {
    uint8_t flagA;     // block byte 0
    const char* name;  // GBK bytes, at most 16
    const char* unit;  // GBK bytes, at most 16
    char kind;         // block byte 34
    ValueGroup low, high, low3, low2, high2, high3;
    ValueGroup ratio;  // block bytes 71 to 73
    uint16_t live;     // live value register
    int64_t energy;    // energy item x 100
};

struct MeterFixture {
    uint8_t intervalIndex;  // configuration byte 0xC001
    const char* name;       // 17 bytes at 0xC002, or null
    std::span<const ChannelFixture> channels;
    uint16_t liveRegister;
    uint16_t energyRegister;
    int energyItems;  // energy items from the first channels
};

// Fills the memories from the fixture and installs the vendor functions.
void Configure(Slave& slave, const MeterFixture& fixture);

// Configuration byte addresses.
inline constexpr uint16_t kChannelCountAddress = 0xC000;
inline constexpr uint16_t kIntervalIndexAddress = 0xC001;
inline constexpr uint16_t kNameAddress = 0xC002;
inline constexpr uint16_t kChannelBlocksAddress = 0xC040;
inline constexpr int kChannelBlockSize = 80;

// The clock the meters start with: 2026-03-15 10:20:30 (year - 2000 first).
inline constexpr uint8_t kStartClock[6] = {26, 3, 15, 10, 20, 30};

}  // namespace meter48
// The 38-operation instruments (ZM44744.cpp, H7MD724.cpp, w54n74x.cpp); each
// file's head gives its memory map.
void ConfigureZM44744(Slave& slave);
void ConfigureH7MD724(Slave& slave);
void ConfigureW54N74x(Slave& slave);

// The H84C74x gas flow computer (h84c74x.cpp): the composition of function
// 0x68 lands in byte memory 0 to 83.
void ConfigureH84C74x(Slave& slave);

// The common clock frame of H7MD724 and W54N74x (H7MD724.cpp): function 0x30,
// 0x01 and six calendar bytes, stored at byte memory `storeAt`.
std::optional<Bytes> StoreCommonClock(Slave& slave, const Bytes& pdu, size_t storeAt);

// The K04 family's vendor block protocol and the K04T77x instrument (k04.cpp;
// its head gives the memory map): the instrument a plant would have, and a
// hostile one whose payloads are byte patterns (k04_hostile.cpp).
void ConfigureK04T77x(Slave& slave);
void ConfigureK04T77xHostile(Slave& slave);
// The compact K04 models: the K04T77x's input channels (120-byte blocks on
// K04T742 and K04T749, no digital channel on K04T742); K04N74x also keeps the
// record block in its data chain.
void ConfigureK04T774(Slave& slave);
void ConfigureK04N74x(Slave& slave);
void ConfigureK04T742(Slave& slave);
void ConfigureK04T749(Slave& slave);

namespace k04family {

// The vendor function handlers, for tests that wrap one to inject a fault.
std::optional<Bytes> ReadIndexChain(Slave& slave, const Bytes& pdu);       // 0x41
std::optional<Bytes> ReadDescriptor(Slave& slave, const Bytes& pdu);       // 0x64
std::optional<Bytes> ReadDataChain(Slave& slave, const Bytes& pdu);        // 0x66
std::optional<Bytes> WriteDataChain(Slave& slave, const Bytes& pdu);       // 0x67
std::optional<Bytes> WriteGasComposition(Slave& slave, const Bytes& pdu);  // 0x68

// The descriptor space begins at this input register.
inline constexpr uint32_t kDescriptorRegister = 0x8000;

// What a K04T77x answers to the identity request (0x41, sub-function 0): these
// 8 bytes after the function code.
inline constexpr char kIdentity[] = "K04T7712";

// The hostile K04T77x. Index chain: entries of kind 0 (number 1), kind 5
// (number 2, no input), kind 1 (number 3), a 12-byte block of type 9, kind 2
// (number 4), end at byte 76. Data chain (byte offsets): three input blocks, a
// 20-byte block of type 7 behind the first, the record block, two math blocks.
inline constexpr uint32_t kFixtureIndexEntryAt[3] = {0, 32, 60};  // the kept ones
inline constexpr uint32_t kFixtureInputAt[3] = {0, 152, 292};
inline constexpr uint16_t kFixtureInputLength[3] = {132, 140, 132};
inline constexpr uint32_t kFixtureRecordAt = 424;
inline constexpr uint32_t kFixtureMathAt[2] = {5466, 6290};
inline constexpr uint32_t kFixtureDataEnd = 7114;
inline constexpr uint16_t kFixtureDescriptorLength = 124;
inline constexpr uint16_t kFixtureMathCount = 2;

}  // namespace k04family

// The instruments configured through register blocks: the T-series recorders
// and flow computers and the K55 controllers, every model a row of the tables
// in personalities/ (register_instrument.h gives how they answer). These five
// are named here for tests that set up a T6BS directly.
void ConfigureT6BS776(Slave& slave);
void ConfigureT6BS770(Slave& slave);
void ConfigureT6BS778(Slave& slave);
void ConfigureT6BS772(Slave& slave);
void ConfigureT6BS779(Slave& slave);

// What such an instrument records of its transfers in byte memory, each a
// big-endian u16.
namespace transfer {

inline constexpr size_t kCommitsAt = 0;             // commits taken
inline constexpr size_t kCommitWordAt = 2;          // the last commit register value, as sent (high byte first)
inline constexpr size_t kWriteFramesAt = 4;         // write frames stored
inline constexpr size_t kWritesBeforeCommitAt = 6;  // write frames stored before the last commit taken
inline constexpr size_t kCommitsRefusedAt = 8;      // commits refused (wrong word or checksum)
// The first register of the block or record whose checksum failed at the
// last commit refused (0xFFFF: none did).
inline constexpr size_t kBadChecksumAt = 10;

}  // namespace transfer

}  // namespace sim
