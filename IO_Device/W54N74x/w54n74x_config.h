/*
 * Holds the state of one flow meter behind the Config38Base interface: a configuration image, the
 * live record and the last total. Image and Live hand the base class spans over the two arrays, so
 * the base and this class work on the same bytes. Channel count, value size and decimals are
 * constants and do not depend on the image.
 */
#pragma once
// The W54N74x flow meter: channel 0 the flow rate, channel 1 the accumulated
// flow total (whole units and thousandths), 32-bit raw values.
#include <array>
#include <string>

#include "config38_base.h"

class CW54N74xCfg final : public qz_kit::Config38Base {
public:
    static constexpr int kImageSize = 256;
    static constexpr int kChannels = 2;
    // One word for channel 0 and two for channel 1 make 12 bytes.
    static constexpr int kRecordSize = 4 * kChannels + 4;

    CW54N74xCfg();

    int GetHeaderParamA() override;
    int GetAliasKey(char* out, int capacity) override;
    int GetHeaderParamB() override { return imageBytes_[2]; }
    // The record layout holds exactly two channels, whatever an image says.
    int GetChannelCount() override { return kChannels; }
    int GetValueSize() override { return 4; }
    int GetChannelName(int channel, char* out, int capacity) override;
    int GetDecimals(int) override { return 3; }
    int GetChannelInfo(int channel, void* out, int capacity) override;
    int GetChannelFlag(int channel) override { return channel == 1 ? 3 : 1; }
    void GetRange(int channel, double* low, double* high) override;
    int GetChannelLabel(int channel, char* out, int capacity) override;
    int HasTotal(int channel) override { return channel == 0 ? 1 : 0; }
    int ConvertValue(int channel, const uint8_t* record, double* value, double* fraction) override;
    std::string GetDataFileExt() override { return "TMX"; }
    int ReadConfigFromDevice(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) override;
    int ReadLiveValues(CModbusR* link, unsigned kind) override;
    int GetTotals(int, double* out) override;
    int GetFirstDecimals() override { return 0; }

private:
    std::span<uint8_t> Image() override { return imageBytes_; }
    std::span<uint8_t> Live() override { return liveBytes_; }
    qz_kit::NewFileValues NewFile() override { return {kRecordSize, 0, GetHeaderParamA()}; }
    int LiveSize() override { return kRecordSize; }
    void Substitute(unsigned kind);

    std::array<uint8_t, kImageSize> imageBytes_{};
    // Little-endian words, written by polls and substitutes under liveMutex_.
    std::array<uint8_t, kRecordSize> liveBytes_{};
    // Set in the same locked section as liveBytes_, but kept through a failed poll.
    double flowTotal_ = 0.0;
};
