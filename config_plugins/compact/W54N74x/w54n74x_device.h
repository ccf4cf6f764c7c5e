#pragma once
// The W54N74x device logic: the register image, its transfers over the host's
// link (function 3 reads it whole, function 16 writes the settings back) and
// its files. The command registers are written only by the page's commands.
#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>

#include "dev_manager_interface.h"
#include "text_table.h"
#include "w54n74x_image.h"

namespace w54n74x {

class Device {
public:
    explicit Device(const cfg::TextTable& texts) : texts_(texts) {}

    bool KindPresent(int) const { return true; }
    int Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    // Refuses (2) an image holding a value the page would not take, naming it
    // in LastError.
    int Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int GetConfigSize() const { return static_cast<int>(kImageBytes); }
    int LoadFromBuffer(const char* data, unsigned length);
    int SaveToBuffer(char* data, unsigned length) const;
    // A configuration a meter can run with: m3/h, address 1, 9600 baud.
    int InitDefault();
    int SetMode(int) { return 0; }
    int SetVersion(const std::string&) { return 0; }
    void SetCommandLink(ICommandLink* link) { commandLink_ = link; }

    std::span<uint8_t> Image() { return image_; }
    std::span<const uint8_t> Image() const { return image_; }
    uint16_t Register(uint16_t reg) const;
    void SetRegister(uint16_t reg, uint16_t value);
    ICommandLink* CommandLink() const { return commandLink_; }
    const cfg::TextTable& Texts() const { return texts_; }
    // Why the last download was refused ("" when it was not).
    const std::string& LastError() const { return lastError_; }

private:
    const cfg::TextTable& texts_;
    std::array<uint8_t, kImageBytes> image_{};
    ICommandLink* commandLink_ = nullptr;
    std::string lastError_;
};

}  // namespace w54n74x
