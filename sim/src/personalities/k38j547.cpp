// The K38J547 meter: its own 17-byte name, an energy item per channel.
#include "sim/identity.h"
#include "sim/personalities.h"

namespace sim {
namespace {

using meter48::ChannelFixture;

// Three channels; names and units are GBK bytes ("电能", "水量", "温度").
constexpr ChannelFixture kChannels[] = {
    {3, "\xB5\xE7\xC4\xDC", "kWh", 'P', {0, 0}, {100, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 65535, 987654321},
    {5, "\xCB\xAE\xC1\xBF", "m3", 'R', {1000, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 0, -250},
    {7,
     "\xCE\xC2\xB6\xC8",
     "\xA1\xE6",
     'Q',
     {-400, 1},
     {1200, 1},
     {-10, 0},
     {1, 0},
     {2, 0},
     {10, 0},
     {0, 0},
     32768,
     int64_t{1} << 42},
};

// 17 name bytes with no 0 among them: "K38J547 电能表 01".
constexpr meter48::MeterFixture kFixture{
    .intervalIndex = 10,  // 1200 seconds
    .name = "K38J547 \xB5\xE7\xC4\xDC\xB1\xED 01",
    .channels = kChannels,
    .liveRegister = 0x20,
    .energyRegister = 0x30,
    .energyItems = 3,
};

}  // namespace

void ConfigureK38J547(Slave& slave) {
    meter48::Configure(slave, kFixture);
    AnswerIdentity(slave, IdentityForm::kZeroThenLength, "K38J5470");
}

}  // namespace sim
