#pragma once
// The H7MD724 flow and heat computer: six channels (flow, a second flow-side
// quantity, supply and return temperature, heat, cold) kept as a 64-byte record
// of scaled integers, with flow, heat and cold totals. A total that is no
// number, or beyond what the record's field holds, is recorded there as
// 0x8080000000000000 (GetTotals hands out the total as it came, NaN included).
#include <array>
#include <string>

#include "config38_base.h"

class CH7MD724Cfg final : public qz_kit::Config38Base {
public:
    static constexpr int kImageSize = 1528;
    static constexpr int kRecordSize = 64;
    static constexpr int kChannels = 6;

    CH7MD724Cfg();

    int GetHeaderParamA() override;
    int GetAliasKey(char* out, int capacity) override;
    int GetHeaderParamB() override { return imageBytes_[1121]; }
    int GetChannelCount() override { return kChannels; }
    int GetChannelName(int channel, char* out, int capacity) override;
    int GetDecimals(int channel) override;
    int GetChannelInfo(int channel, void* out, int capacity) override;
    int GetChannelFlag(int channel) override;
    void GetRange(int channel, double* low, double* high) override;
    void GetRangeEx(int channel, double* low1, double* high1, double* low2, double* high2) override;
    int HasTotal(int channel) override { return channel == 0 || channel == 4 || channel == 5 ? 1 : 0; }
    int SetRecordTime(int64_t utc) override;
    int UtcToDeviceTime(int64_t utc, int* out) override;
    int ConvertValue(int channel, const uint8_t* record, double* value, double* fraction) override;
    std::string GetDataFileExt() override { return "KLX"; }
    int ReadConfigFromDevice(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) override;
    int ReadLiveValues(CModbusR* link, unsigned kind) override;
    int GetTotals(int, double* out) override;
    int GetFirstDecimals() override { return 3; }

private:
    std::span<uint8_t> Image() override { return imageBytes_; }
    std::span<uint8_t> Live() override { return liveBytes_; }
    qz_kit::NewFileValues NewFile() override { return {kRecordSize, 4000, GetHeaderParamA()}; }
    int LiveSize() override { return kRecordSize; }

    const uint8_t* AnalogRecord(int channel) const { return imageBytes_.data() + 216 + 120 * channel; }
    int MeasuringKind() const { return imageBytes_[0]; }
    int Selector() const { return imageBytes_[821]; }
    void Substitute(unsigned kind);

    std::array<uint8_t, kImageSize> imageBytes_{};
    std::array<uint8_t, kRecordSize> liveBytes_{};
    double flowTotal_ = 0.0;
    double heatTotal_ = 0.0;
    double coldTotal_ = 0.0;
    std::mutex timeMutex_;
    int64_t recordTime_ = 0;
};
