#pragma once
// What the three 38-operation modules share of IQZConfig: the image, the header
// conversions, the live buffer behind its lock, the clock and the defaults of
// the slots every model answers alike. A model adds its tables and the few
// operations that truly differ.
#include <cstdint>
#include <cstring>
#include <mutex>
#include <span>

#include "clock_frame.h"
#include "config_interface.h"
#include "header_conversion.h"

namespace qz_kit {

class Config38Base : public IQZConfig {
public:
    // 1: a negative length or a null source is ignored.
    int SetConfigImage(int length, const uint8_t* data) override;
    int GetConfigImage(uint8_t** image) override;
    int FileHeaderToHost(_tagQZHostHeader* host, const uint8_t* fileHeader) override;
    int HostHeaderToFile(const _tagQZHostHeader* host, uint8_t* fileHeader) override;
    int InitFileHeader(_tagQZHostHeader* host) override;
    int GetStoredChannelCount() override { return GetChannelCount(); }
    int GetChannelLabel(int channel, char* out, int capacity) override {
        return GetChannelName(channel, out, capacity);
    }
    int GetLiveValues(void* destination) override;
    int SetDeviceClock(CModbusR* link) override;

protected:
    explicit Config38Base(FileHeaderForm form) : form_(form) {}

    // The model's image and live buffer, members of the derived object (asked
    // for, not handed over at construction, when they do not exist yet).
    virtual std::span<uint8_t> Image() = 0;
    virtual std::span<uint8_t> Live() = 0;

    // The record size and word D of a new file's header.
    virtual NewFileValues NewFile() = 0;
    // Bytes GetLiveValues copies, at most the live buffer's capacity.
    virtual int LiveSize() = 0;
    virtual ClockFrameBuilder ClockFrame() const { return CommonClockFrame; }

    bool ValidChannel(int channel) { return channel >= 0 && channel < GetChannelCount(); }

    const FileHeaderForm form_;
    // Guards the live buffer between the polling and the display threads.
    std::mutex liveMutex_;
};

}  // namespace qz_kit
