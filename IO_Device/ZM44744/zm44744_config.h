#pragma once
// The ZM44744 input instruments: up to 16 analog or switch channels described
// by input-signal types, polled as input registers (the model "Z74PM" as
// discrete inputs) and kept as 16-bit fixed-point values.
#include <array>
#include <string>

#include "config38_base.h"

class CZM4474Cfg final : public qz_kit::Config38Base {
public:
    static constexpr int kImageSize = 2468;
    static constexpr int kMaxChannels = 16;

    CZM4474Cfg();

    int GetHeaderParamA() override;
    int GetAliasKey(char* out, int capacity) override;
    int GetHeaderParamB() override;
    int GetChannelCount() override;
    int GetChannelName(int channel, char* out, int capacity) override;
    int GetDecimals(int channel) override;
    int GetChannelInfo(int channel, void* out, int capacity) override;
    int GetChannelFlag(int) override { return 1; }
    void GetRange(int channel, double* low, double* high) override;
    int HasTotal(int) override { return 0; }
    int GetSignalType(int channel) override;
    int ConvertValue(int channel, const uint8_t* record, double* value, double* fraction) override;
    std::string GetDataFileExt() override { return "TMX"; }
    int ReadConfigFromDevice(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) override;
    int ReadLiveValues(CModbusR* link, unsigned kind) override;
    int GetTotals(int, double*) override { return 0; }
    int GetFirstDecimals() override { return GetDecimals(0); }

private:
    std::span<uint8_t> Image() override { return imageBytes_; }
    std::span<uint8_t> Live() override { return liveBytes_; }
    qz_kit::NewFileValues NewFile() override;
    int LiveSize() override { return 2 * GetChannelCount(); }
    qz_kit::ClockFrameBuilder ClockFrame() const override;

    // The five group counts as stored, which a loaded image may make too many.
    int StoredChannelSum();
    const uint8_t* Record(int channel) { return imageBytes_.data() + 68 + 24 * channel; }
    bool Identify(CModbusR* link, const std::atomic<int>* cancel = nullptr);
    bool PollChannels(CModbusR* link, int count, std::array<uint16_t, kMaxChannels>& words);
    uint16_t Scale(int channel, uint16_t word);
    void Substitute(unsigned kind, int count);

    std::array<uint8_t, kImageSize> imageBytes_{};
    std::array<uint8_t, 2 * kMaxChannels> liveBytes_{};
    std::string model_;
    bool identifyBeforePoll_ = true;
};
