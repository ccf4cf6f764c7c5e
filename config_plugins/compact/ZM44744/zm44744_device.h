#pragma once
// The ZM44744 device logic: the seven-section parameter block, read with the
// vendor functions 0x64 and 0x66 and its section words written back with
// 0x67 (the K04 family's block protocol).
#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>

#include "dev_manager_interface.h"
#include "text_table.h"
#include "zm44744_image.h"

namespace zm44744 {

class Device {
public:
    explicit Device(const cfg::TextTable& texts) : texts_(texts) {}

    bool KindPresent(int) const { return true; }
    // Refuses (1) section counts of more channels than the image holds; the
    // image changes only when the whole block was read.
    int Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int GetConfigSize() const { return static_cast<int>(kImageBytes); }
    // Refuses a file of another length and one whose counts name more channels
    // than it holds.
    int LoadFromBuffer(const char* data, unsigned length);
    int SaveToBuffer(char* data, unsigned length) const;
    // Seven sections of 8 channels, each a 4-20 mA input.
    int InitDefault();
    int SetMode(int) { return 0; }
    int SetVersion(const std::string&) { return 0; }

    // The channel count: the sum of the section counts.
    int Channels() const;
    uint16_t Code(int channel) const;
    void SetCode(int channel, uint16_t code);
    std::span<uint8_t> Image() { return image_; }
    std::span<const uint8_t> Image() const { return image_; }
    const cfg::TextTable& Texts() const { return texts_; }
    // Why the last transfer or file load was refused ("" when it was not).
    const std::string& LastError() const { return lastError_; }

private:
    // False, with the reason kept, when the sections count more channels than the image holds.
    bool Holds(int channels);

    const cfg::TextTable& texts_;
    std::array<uint8_t, kImageBytes> image_{};
    std::string lastError_;
};

}  // namespace zm44744
