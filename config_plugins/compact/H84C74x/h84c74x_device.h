#pragma once
// The H84C74x device logic: the gas composition, written to the instrument
// with the vendor function 0x68 as one frame of 21 words. Nothing is read
// from the instrument.
#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>

#include "dev_manager_interface.h"
#include "h84c74x_image.h"
#include "text_table.h"

namespace h84c74x {

// The composition as sent: present shares, absent ones 0, and their sum.
struct Composition {
    std::array<uint32_t, kComponents> words{};
    uint32_t sum = 0;
};

enum class WriteResult { kAccepted, kRefused, kNoReply };

// One try of the 0x68 frame, a pause for the instrument to store it, then its
// status; the words go most significant byte first.
WriteResult WriteGasComposition(CModbusR* link, const Composition& composition);

class Device {
public:
    explicit Device(const cfg::TextTable& texts) : texts_(texts) {}

    bool KindPresent(int) const { return true; }
    // The instrument has no composition to read: refused, the image stays.
    int Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    // 2 when the present shares do not add up to 100.0000 % (nothing sent), 3
    // when the instrument refuses.
    int Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int GetConfigSize() const { return static_cast<int>(kImageBytes); }
    int LoadFromBuffer(const char* data, unsigned length);
    int SaveToBuffer(char* data, unsigned length) const;
    int InitDefault();
    int SetMode(int) { return 0; }
    int SetVersion(const std::string&) { return 0; }
    void SetCommandLink(ICommandLink* link) { commandLink_ = link; }

    Composition ToSend() const;
    uint32_t Fraction(int i) const;
    bool Present(int i) const;
    std::span<uint8_t> Image() { return image_; }
    std::span<const uint8_t> Image() const { return image_; }
    ICommandLink* CommandLink() const { return commandLink_; }
    const cfg::TextTable& Texts() const { return texts_; }
    // Why the last transfer was refused ("" when it was not).
    const std::string& LastError() const { return lastError_; }

private:
    const cfg::TextTable& texts_;
    std::array<uint8_t, kImageBytes> image_{};
    ICommandLink* commandLink_ = nullptr;
    std::string lastError_;
};

}  // namespace h84c74x
