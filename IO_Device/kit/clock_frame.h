#pragma once
// Setting an instrument's clock from the PC's local time.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class CModbusR;

namespace qz_kit {

// Year − 2000, month, day, hour, minute and second of a UTC time in local
// time; nothing when the time cannot be broken down or its year lies outside
// 2000 to 2255 (the instrument's one year byte).
std::optional<std::array<uint8_t, 6>> LocalClockFields(int64_t utc);

// The common clock frame: address, 0x30, 0x01 and the six clock fields.
std::vector<uint8_t> CommonClockFrame(uint8_t address, const std::array<uint8_t, 6>& fields);

// Sends a clock frame built from `utc` (one more try after a failed one); a
// time that cannot be converted sends nothing. 1 when a reply echoed address
// and function, else 0 (also for a null or closed link).
using ClockFrameBuilder = std::vector<uint8_t> (*)(uint8_t address, const std::array<uint8_t, 6>& fields);
int SetClock(CModbusR* link, int64_t utc, ClockFrameBuilder build);

}  // namespace qz_kit
