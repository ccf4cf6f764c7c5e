#pragma once
// The vendor requests of the 48-operation instruments.
#include <atomic>
#include <cstdint>

class CModbusR;

namespace qz_kit48 {

// Names to the link the read that brings the line back in step (a short read
// of the configuration memory); ReadConfigBytes does so itself.
void NameInStepRead(CModbusR* link);

// Reads `count` bytes of the configuration memory from byte address `first`
// with function 0x16, in blocks of 240 bytes, up to three tries per block.
// True when every byte arrived (then all of them are in out); false as well
// once the cancel cell (null: none) is set, before the next try.
bool ReadConfigBytes(CModbusR* link, uint16_t first, int count, uint8_t* out, const std::atomic<int>* cancel = nullptr);

// Asks for the instrument clock (function 0x14): its six calendar bytes.
bool ReadClockBytes(CModbusR* link, uint8_t* calendar);

// Asks for records from a time (function 0x13) and copies the reply's bytes
// from offset 10 on, at most `capacity` of them. True on an answer.
bool RequestRecordsFrom(CModbusR* link, const uint8_t* calendar, uint8_t parameter, uint8_t channels,
                        uint8_t* destination, int capacity);

}  // namespace qz_kit48
