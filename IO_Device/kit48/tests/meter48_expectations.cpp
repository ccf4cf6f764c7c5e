/*
 * Works out what a module should report from the simulator's memory alone, so that a test has a
 * second source to compare with. A ModelCase carries the offsets and switches in which the two
 * meters differ, and the same code serves both by following them. ExpectedImage lays out the
 * configuration bytes, and ExpectedEnergyCentis turns registers into hundredths or nothing. Each
 * function that touches the slave takes its mutex itself, so callers must not hold it already.
 */
#include "meter48_expectations.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

namespace module48_test {
namespace {

// Address of the first channel block; each further block follows 80 bytes later.
constexpr int kBlocks = 0xC040;

}  // namespace

const ModelCase& Y8BS574Case() {
    static const ModelCase kCase{"Y8BS574", "VGY", false, 60,  9,   0x26, 0x34, 3,
                                 true,      107,   101,   102, 103, 97,   104,  false};
    return kCase;
}

const ModelCase& K38J547Case() {
    static const ModelCase kCase{"K38J547", "BWN", true, 1200, 12,  0x20, 0x30, 0,
                                 false,     92,    104,  105,  106, 100,  -1,   true};
    return kCase;
}

void PutLe16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void PutLe32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutLe64(uint8_t* at, uint64_t value) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

int64_t GetLe64(const uint8_t* at) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<uint64_t>(at[i]) << (8 * i);
    return static_cast<int64_t>(value);
}

int ChannelCount(sim::Slave& slave) {
    const std::lock_guard lock(slave.mutex());
    return slave.byteMemory()[0xC000];
}

Bytes ExpectedImage(const ModelCase& model, sim::Slave& slave) {
    const std::lock_guard lock(slave.mutex());
    const auto& memory = slave.byteMemory();
    const int n = memory[0xC000];
    // 128 fixed bytes, 160 for each channel, then two sections of 64: with 4 channels 896 bytes.
    // Whatever is not set below must read as zero.
    Bytes image(static_cast<size_t>(256 + 160 * n), 0);
    std::memcpy(&image[10], "KD744", 5);
    uint8_t* b = &image[64];
    if (model.ownName) {
        std::memcpy(b, &memory[0xC002], 17);
        // The 17th copied byte is overwritten, so the name ends after at most 16 characters.
        b[16] = 0;
    } else {
        std::memcpy(b, "Y8BS574", 8);
    }
    b[32] = static_cast<uint8_t>(n);
    PutLe16(b + 34, static_cast<uint16_t>(model.intervalSeconds));
    b[36] = 1;
    for (int c = 0; c < n; ++c) {
        const uint8_t* block = &memory[static_cast<size_t>(kBlocks + 80 * c)];
        uint8_t* record = &image[static_cast<size_t>(128 + 160 * c)];
        std::memcpy(record, block + 1, 16);        // name, then zeros to 32
        std::memcpy(record + 32, block + 17, 16);  // unit, then zeros to 64
        const auto group = [&](int to, int from) { std::memcpy(record + to, block + from, 3); };
        group(64, 35);  // range low
        group(68, 38);  // range high
        group(72, 41);  // third range low
        group(80, 44);  // second range low
        group(84, 47);  // second range high
        group(76, 50);  // third range high
        if (model.ratio >= 0) group(model.ratio, 71);
        record[model.flagA] = model.flagAFromBlock ? block[0] : 1;
        record[model.flagB] = block[34] == 'Q' || block[34] == 'R' ? 1 : 0;
    }
    image[static_cast<size_t>(SectionD(n) + 24)] = 2;  // the value size of a new object
    return image;
}

std::vector<std::optional<int64_t>> ExpectedEnergyCentis(const ModelCase& model, sim::Slave& slave) {
    // ChannelCount locks the same mutex, so it has to finish before the guard below is taken.
    const int items = model.fixedEnergyItems > 0 ? model.fixedEnergyItems : ChannelCount(slave);
    const std::lock_guard lock(slave.mutex());
    std::vector<std::optional<int64_t>> centis;
    for (int i = 0; i < items; ++i) {
        uint64_t bits = 0;
        for (int w = 0; w < 4; ++w) {
            // The low word comes first: the words 0, 0, 0x0100, 0 give 2^40.
            bits |= uint64_t{slave.holdingRegisters()[static_cast<size_t>(model.energyRegister + 4 * i + w)]}
                    << (16 * w);
        }
        const auto value = static_cast<int64_t>(bits);
        const int64_t low = model.energy40 ? -(int64_t{1} << 39) : std::numeric_limits<int64_t>::lowest();
        const int64_t high = model.energy40 ? (int64_t{1} << 39) - 1 : std::numeric_limits<int64_t>::max();
        // Both ends are excluded, because a stored end stands for no value. With 40 bits 2^39 - 1
        // is already refused and 2^39 - 2 still fits.
        centis.push_back(value > low && value < high ? std::optional<int64_t>(value) : std::nullopt);
    }
    return centis;
}

}  // namespace module48_test
