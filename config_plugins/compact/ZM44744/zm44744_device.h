#pragma once
// The ZM44744 as a table over the meter engine: the seven-section parameter
// block, read with the vendor functions 0x64 and 0x66 and its section words
// written back with 0x67 (the K04 family's block protocol).
#include <cstdint>

#include "meter_device.h"
#include "zm44744_image.h"

namespace zm44744 {

extern const meter::Model kModel;

class Device : public meter::Device {
public:
    explicit Device(const cfg::TextTable& texts) : meter::Device(kModel, texts) {}

    // The channel count: the sum of the section counts.
    int Channels() const;
    uint16_t Code(int channel) const { return Word(kCodesAt + 2u * static_cast<unsigned>(channel)); }
    void SetCode(int channel, uint16_t code) { SetWord(kCodesAt + 2u * static_cast<unsigned>(channel), code); }
};

}  // namespace zm44744
