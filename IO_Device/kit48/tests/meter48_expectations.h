#pragma once
// Expectations built from the described layouts of the 48-operation meters and
// from the simulator's memory, never from the module code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/slave.h"

namespace module48_test {

using Bytes = std::vector<uint8_t>;

struct ModelCase {
    std::string model;
    std::string dataFileExt;
    bool ownName;          // the name comes from 17 bytes at 0xC002
    int intervalSeconds;   // the fixture's interval index, looked up
    int badIntervalIndex;  // the first index past the model's table
    uint16_t liveRegister;
    uint16_t energyRegister;
    int fixedEnergyItems;  // 0: one per channel
    bool energy40;         // 40-bit stored form at 92, working int64 at 107
    int energyOffset;      // of the working int64
    int flagA, channelByte, flagB, channelWord;
    int ratio;            // value group of the ratio, or -1
    bool flagAFromBlock;  // flag A = block byte 0, else 1
};

const ModelCase& Y8BS574Case();
const ModelCase& K38J547Case();

// Section offsets of an image of n channels.
inline int SectionC(int channels) { return 128 + 160 * channels; }
inline int SectionD(int channels) { return SectionC(channels) + 64; }

int ChannelCount(sim::Slave& slave);

// The image a configuration read of the simulator's memory must give, the
// device address being 1.
Bytes ExpectedImage(const ModelCase& model, sim::Slave& slave);

// The energy items in the simulator's registers (x 100); nothing for one the
// model's stored form cannot hold (40 bits, or 64 short of its ends).
std::vector<std::optional<int64_t>> ExpectedEnergyCentis(const ModelCase& model, sim::Slave& slave);

void PutLe16(uint8_t* at, uint16_t value);
void PutLe32(uint8_t* at, uint32_t value);
void PutLe64(uint8_t* at, uint64_t value);
int64_t GetLe64(const uint8_t* at);

}  // namespace module48_test
