// The Y8BS574 power meter, and what the 48-operation meters share.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>

#include "sim/identity.h"
#include "sim/personalities.h"
#include "sim/recorded_history.h"

namespace sim {
namespace meter48 {
namespace {

constexpr uint8_t kReadClock = 0x14;
constexpr uint8_t kReadBytes = 0x16;
constexpr uint8_t kSetClock = 0x30;
// The count travels back in one byte, so this limit must not pass 255; at 250 the longest reply is
// 252 bytes, within the 253 a Modbus PDU allows.
constexpr size_t kMaxReadBytes = 250;

using Clock = std::array<uint8_t, 6>;

// The simulated clock stands still between settings, so answers are repeatable.
struct ClockState {
    // Guards the six clock bytes, which both clock handlers touch; a read therefore never sees a
    // half-written setting.
    std::mutex mutex;
    Clock fields{kStartClock[0], kStartClock[1], kStartClock[2], kStartClock[3], kStartClock[4], kStartClock[5]};
};

// Packs a value into three bytes: the low 16 bits, low byte first, then the decimals. Negative
// values go in as two's complement, so {-50, 1} becomes CE FF 01.
void PutGroup(uint8_t* at, ValueGroup group) {
    const auto bits = static_cast<uint16_t>(group.value);
    at[0] = static_cast<uint8_t>(bits & 0xFF);
    at[1] = static_cast<uint8_t>(bits >> 8);
    at[2] = group.decimals;
}

// Copies at most `size` bytes and adds neither terminator nor padding: a shorter text leaves the
// rest of its field as it was. The text must not be null.
void PutText(uint8_t* at, const char* text, size_t size) { std::memcpy(at, text, std::min(std::strlen(text), size)); }

// 0x16: function, byte address (2), byte count (2) -> function, count, bytes.
std::optional<Bytes> ReadBytes(Slave& slave, const Bytes& pdu) {
    // The length check comes first because the address and count are taken from bytes 1 to 4.
    if (pdu.size() != 5) return ExceptionPdu(pdu[0], kIllegalDataValue);
    const size_t first = static_cast<size_t>(pdu[1] << 8 | pdu[2]);
    const size_t count = static_cast<size_t>(pdu[3] << 8 | pdu[4]);
    if (count == 0 || count > kMaxReadBytes) return ExceptionPdu(pdu[0], kIllegalDataValue);
    // The sum is formed in size_t, so an address near 0xFFFF cannot wrap round and pass the check.
    if (first + count > slave.byteMemory().size()) return ExceptionPdu(pdu[0], kIllegalDataAddress);
    Bytes reply{pdu[0], static_cast<uint8_t>(count)};
    const auto from = slave.byteMemory().begin() + static_cast<std::ptrdiff_t>(first);
    reply.insert(reply.end(), from, from + static_cast<std::ptrdiff_t>(count));
    return reply;
}

}  // namespace

// Loads the fixture into the slave's memory and registers, then installs the handlers that answer
// from them. Channels fill consecutive blocks, and the field offsets below are relative to the
// start of a block, whose last written byte is 73.
void Configure(Slave& slave, const MeterFixture& fixture) {
    auto& bytes = slave.byteMemory();
    bytes[kChannelCountAddress] = static_cast<uint8_t>(fixture.channels.size());
    bytes[kIntervalIndexAddress] = fixture.intervalIndex;
    if (fixture.name != nullptr) PutText(&bytes[kNameAddress], fixture.name, 17);
    auto& holding = slave.holdingRegisters();
    for (size_t c = 0; c < fixture.channels.size(); ++c) {
        const ChannelFixture& channel = fixture.channels[c];
        uint8_t* block = &bytes[kChannelBlocksAddress + kChannelBlockSize * c];
        block[0] = channel.flagA;
        PutText(block + 1, channel.name, 16);
        PutText(block + 17, channel.unit, 16);
        block[34] = static_cast<uint8_t>(channel.kind);
        PutGroup(block + 35, channel.low);
        PutGroup(block + 38, channel.high);
        PutGroup(block + 41, channel.low3);
        PutGroup(block + 44, channel.low2);
        PutGroup(block + 47, channel.high2);
        PutGroup(block + 50, channel.high3);
        // The ratio scales the live word: {150, 1} is 15.0, and a raw 150 gives 15.0 x 150 / 1000
        // = 2.25 A.
        PutGroup(block + 71, channel.ratio);
        holding[fixture.liveRegister + c] = channel.live;
        // Channels from energyItems onward get no energy registers, so their energy value is
        // ignored.
        if (static_cast<int>(c) < fixture.energyItems) {
            // Four registers, the least significant first.
            const auto bits = static_cast<uint64_t>(channel.energy);
            for (size_t w = 0; w < 4; ++w) {
                // Negative energy keeps its 64-bit two's complement form: -4567 is stored as EE29,
                // FFFF, FFFF, FFFF.
                holding[fixture.energyRegister + 4 * c + w] = static_cast<uint16_t>(bits >> (16 * w));
            }
        }
    }

    // Both clock handlers hold this pointer, which keeps the clock alive after Configure returns.
    // Each call creates its own clock, so configured slaves do not share one.
    auto clock = std::make_shared<ClockState>();
    slave.setHandler(kReadBytes, ReadBytes);
    // Uses the same index that was written to byte memory, so the record spacing agrees with the
    // interval a client reads there.
    AnswerRecordsByTime(slave, RecordInterval(fixture.intervalIndex));
    slave.setHandler(kReadClock, [clock](Slave&, const Bytes& pdu) -> std::optional<Bytes> {
        if (pdu.size() != 2) return ExceptionPdu(pdu[0], kIllegalDataValue);
        const std::lock_guard lock(clock->mutex);
        Bytes reply{pdu[0], 6};
        reply.insert(reply.end(), clock->fields.begin(), clock->fields.end());
        return reply;
    });
    // 0x30: function, 1, six clock bytes; the answer echoes the request.
    slave.setHandler(kSetClock, [clock](Slave&, const Bytes& pdu) -> std::optional<Bytes> {
        // The size test must stay first, since the later ones read into the frame. A rejected
        // frame leaves the clock unchanged.
        if (pdu.size() != 8 || pdu[1] != 0x01 || !ValidCalendar(&pdu[2]))
            return ExceptionPdu(pdu[0], kIllegalDataValue);
        const std::lock_guard lock(clock->mutex);
        std::memcpy(clock->fields.data(), &pdu[2], 6);
        return pdu;
    });
}

}  // namespace meter48

namespace {

using meter48::ChannelFixture;

// Four channels: voltage, current, active power, power factor. Names and units
// are GBK bytes ("电压A", "电流B", "有功", "功率因数"). The live registers hold
// what the meter's own scaling reads as values inside each channel's range:
// channels 0 to 2 are ratio x raw / 1000 (raw unsigned), channel 3 is
// ratio x raw / 100: 220.0 V, 2.25 A, 120.0 kW and 0.98.
constexpr ChannelFixture kChannels[] = {
    {0,
     "\xB5\xE7\xD1\xB9"
     "A",
     "V",
     'P',
     {0, 1},
     {2500, 1},
     {-50, 1},
     {100, 2},
     {2200, 1},
     {50, 0},
     {10, 0},
     22000,
     123456789},
    {0,
     "\xB5\xE7\xC1\xF7"
     "B",
     "A",
     'Q',
     {0, 2},
     {500, 2},
     {0, 0},
     {0, 1},
     {60, 1},
     {75, 0},
     {150, 1},
     150,
     -4567},
    {0,
     "\xD3\xD0\xB9\xA6",
     "kW",
     'R',
     {-1000, 0},
     {1000, 0},
     {-5, 0},
     {-500, 0},
     {500, 0},
     {5, 0},
     {2, 0},
     60000,
     int64_t{1} << 41},
    {0,
     "\xB9\xA6\xC2\xCA\xD2\xF2\xCA\xFD",
     "",
     'S',
     {-100, 2},
     {100, 2},
     {0, 0},
     {0, 0},
     {0, 0},
     {0, 0},
     {1, 0},
     98,
     0},
};

// The live words take registers 0x26 to 0x29 and the energies 0x34 to 0x3F (three channels of
// four), so the ranges stay apart; more than 14 channels would run into the energies.
constexpr meter48::MeterFixture kFixture{
    .intervalIndex = 6,  // 60 seconds
    .name = nullptr,
    .channels = kChannels,
    .liveRegister = 0x26,
    .energyRegister = 0x34,
    .energyItems = 3,
};

}  // namespace

void ConfigureY8BS574(Slave& slave) {
    meter48::Configure(slave, kFixture);
    AnswerIdentity(slave, IdentityForm::kLengthFirst, "Y8BS5741");
}

}  // namespace sim
