#pragma once
// The configuration image of the 48-operation modules: four 64-byte sections
// around up to 16 channel records of 160 bytes, and the little-endian fields
// inside them.
#include <array>
#include <cstdint>

namespace qz_kit48 {

inline constexpr int kSectionSize = 64;
inline constexpr int kChannelRecordSize = 160;
inline constexpr int kMaxChannels = 16;

// The image of n channels: A, B, the n channel records, C, D.
inline constexpr int ImageSize(int channels) { return 4 * kSectionSize + kChannelRecordSize * channels; }

// Section A (device block).
namespace section_a {
inline constexpr int kDeviceBytes = 0;  // 8 bytes
inline constexpr int kDeviceWord = 8;   // uint16
inline constexpr int kModelText = 10;   // 5 bytes
}  // namespace section_a

// Section B (settings block).
namespace section_b {
inline constexpr int kName = 0;  // 16 bytes and a 0
inline constexpr int kNameSize = 16;
inline constexpr int kChannelCount = 32;    // uint8
inline constexpr int kRecordInterval = 34;  // uint16, seconds
inline constexpr int kAddress = 36;         // uint8
inline constexpr int kSettingsByte37 = 37;
inline constexpr int kSettingsByte38 = 38;  // written as 16 bits
}  // namespace section_b

// Section C (device settings).
namespace section_c {
inline constexpr int kByte0 = 0;
inline constexpr int kByte1 = 1;
inline constexpr int kFloat2 = 2;
inline constexpr int kFloat6 = 6;
inline constexpr int kWord10 = 10;
inline constexpr int kWord12 = 12;
inline constexpr int kLong14 = 14;
inline constexpr int kLong18 = 18;
inline constexpr int kByte22 = 22;
inline constexpr int kByte23 = 23;
inline constexpr int kFactorFlag = 24;
}  // namespace section_c

// Section D (file block).
namespace section_d {
inline constexpr int kStartTime = 0;  // six calendar bytes
inline constexpr int kEndTime = 6;    // six calendar bytes
inline constexpr int kWordF = 12;
inline constexpr int kWordE = 16;
inline constexpr int kWordG = 20;
inline constexpr int kValueSize = 24;
inline constexpr int kRecordSize = 25;
}  // namespace section_d

// Channel record fields both models place alike.
namespace record_field {
inline constexpr int kName = 0;  // 32 bytes
inline constexpr int kNameSize = 32;
inline constexpr int kUnit = 32;  // 32 bytes
inline constexpr int kUnitSize = 32;
inline constexpr int kRangeLow = 64;  // value group: int16, decimals, spare
inline constexpr int kRangeHigh = 68;
inline constexpr int kRange3Low = 72;
inline constexpr int kRange3High = 76;
inline constexpr int kRange2Low = 80;
inline constexpr int kRange2High = 84;
}  // namespace record_field

// The channel block the instrument answers (80 bytes per channel).
namespace device_block {
inline constexpr int kSize = 80;
inline constexpr int kFlagA = 0;
inline constexpr int kName = 1;   // 16 bytes
inline constexpr int kUnit = 17;  // 16 bytes
inline constexpr int kTextSize = 16;
inline constexpr int kKindLetter = 34;
inline constexpr int kRangeLow = 35;
inline constexpr int kRangeHigh = 38;
inline constexpr int kRange3Low = 41;
inline constexpr int kRange2Low = 44;
inline constexpr int kRange2High = 47;
inline constexpr int kRange3High = 50;
inline constexpr int kRatio = 71;
}  // namespace device_block

// A value group (int16 and its decimals d) as v / 10^d in single precision.
float DecodeValueGroup(const uint8_t* group);

// The energy stored form of one model: 40 bits (sign-extended on load, so
// exported energies keep their sign) or a whole int64.
inline constexpr int64_t kEnergy40Max = (int64_t{1} << 39) - 1;
inline constexpr int64_t kEnergy40Min = -(int64_t{1} << 39);
void StoreEnergy40(uint8_t* field, int64_t centis);  // centis within the 40-bit range
int64_t LoadEnergy40(const uint8_t* field);

// Energy value x 100 as the model keeps it: truncated, clamped to [low, high];
// nothing for NaN.
bool EnergyCentis(double value, int64_t low, int64_t high, int64_t* centis);

}  // namespace qz_kit48
