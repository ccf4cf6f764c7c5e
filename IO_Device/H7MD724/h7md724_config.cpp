#include "h7md724_config.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "h7md724_tables.h"
#include "modbus_r.h"
#include "name_language.h"
#include "output_field.h"
#include "platform/byte_order.h"
#include "request/register_reads.h"
#include "request/request.h"
#include "substitute.h"
#include "timezone/time_zone.h"
#include "truncate_saturated.h"

using namespace platform;
using namespace qz_kit;
using namespace request;

namespace {

constexpr int kFileHeaderSize = 32;
constexpr int kNameWidth = 16;
constexpr int kUnitWidth = 8;
constexpr int kAliasKeyWidth = 6;
constexpr int kFlowUnitOffset = 696;
constexpr int kFlowDecimalsOffset = 697;
constexpr int kFlowHighOffset = 724;
constexpr int kEnergyUnitOffset = 817;
constexpr int kEnergyDecimalsOffset = 819;
constexpr int kEnergyHighOffset = 828;
constexpr int kInstrumentNumberOffset = 896;
constexpr int kIntervalIndexOffset = 914;
constexpr int kLimitBlocksOffset = 928;
constexpr int kWordOrderOffset = 1124;
constexpr int kMeasuringKindFlow = 8;
constexpr int kSelectorColdOnly = 1;
constexpr int kSelectorHeatOnly = 0;

// Live record offsets.
constexpr int kChannel0Offset = 16;
constexpr int kPowerOffset = 20;
constexpr int kFlowTotalOffset = 24;
constexpr int kHeatTotalOffset = 32;
constexpr int kColdTotalOffset = 40;

constexpr MarkerSet kMarkers{0x80800000u, 0x86860000u, 0x81810000u};
// A total the record cannot hold as a number: the no-value marker in the high word.
constexpr int64_t kNoTotal = static_cast<int64_t>(uint64_t{kMarkers.noValue} << 32);

// The configuration memory in blocks of 240 bytes, the last one 88.
constexpr int kConfigBlockBytes = 240;
constexpr int kConfigBlocks = 7;

// Where a channel's value lies in a record.
int ValueOffset(int channel) {
    if (channel == 0) return kChannel0Offset;
    if (channel == 4 || channel == 5) return kPowerOffset;
    return 4 * channel;
}

// The limit block of a channel: 0, 4, 2, 3, 5 in block order; channel 1 has none.
int LimitBlock(int channel) {
    switch (channel) {
        case 0: return 0;
        case 4: return 1;
        case 2: return 2;
        case 3: return 3;
        case 5: return 4;
        default: return -1;
    }
}

double Scaled(double raw, int decimals) { return raw / std::pow(10.0, decimals); }

uint32_t ChannelWord(std::optional<int32_t> value) { return value ? static_cast<uint32_t>(*value) : kMarkers.noValue; }

// A total x 1000 as the record keeps it. One that is not a number, or that
// the field could hold only cut to its end, is no total rather than 0 or that end.
int64_t TotalField(double total) {
    const auto field = TruncateSaturated<int64_t>(total * 1000.0);
    const bool whole =
        field && *field != std::numeric_limits<int64_t>::lowest() && *field != std::numeric_limits<int64_t>::max();
    return whole ? *field : kNoTotal;
}

}  // namespace

CH7MD724Cfg::CH7MD724Cfg() : Config38Base({kFileHeaderSize, false}) { Substitute(0); }

int CH7MD724Cfg::GetHeaderParamA() { return h7md724::IntervalSeconds(imageBytes_[kIntervalIndexOffset]).value_or(0); }

int CH7MD724Cfg::GetAliasKey(char* out, int capacity) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const uint8_t* number = imageBytes_.data() + kInstrumentNumberOffset;
    char key[kAliasKeyWidth];
    for (int i = 0; i < 4; ++i) key[i] = number[i] < 16 ? kDigits[number[i]] : '?';
    key[4] = static_cast<char>(number[4]);
    key[5] = static_cast<char>(number[5]);
    // Four digits and two bytes of the number as they stand: a key, not a text.
    return WriteBytesOutput(std::string_view(key, sizeof key), kAliasKeyWidth, out, capacity);
}

int CH7MD724Cfg::GetChannelName(int channel, char* out, int capacity) {
    if (out == nullptr || capacity <= 0 || !ValidChannel(channel)) return 0;
    const TableLanguage language = CurrentTableLanguage();
    if (language == TableLanguage::kNone) return 0;
    static constexpr h7md724::ChannelKind kFixed[kChannels] = {h7md724::kFlow, h7md724::kFlow, h7md724::kTin,
                                                               h7md724::kTout, h7md724::kHeat, h7md724::kCold};
    const h7md724::ChannelKind kind = channel == 1 ? h7md724::SecondChannelKind(MeasuringKind()) : kFixed[channel];
    return WriteTextField(PickText(h7md724::ChannelKindText(kind), language), kNameWidth, out, capacity);
}

int CH7MD724Cfg::GetDecimals(int channel) {
    switch (channel) {
        case 0: return imageBytes_[kFlowDecimalsOffset];
        case 1:
        case 2:
        case 3: return AnalogRecord(channel)[7];
        case 4:
        case 5: return imageBytes_[kEnergyDecimalsOffset];
        default: return 0;
    }
}

int CH7MD724Cfg::GetChannelInfo(int channel, void* out, int capacity) {
    if (out == nullptr || capacity <= 0 || !ValidChannel(channel)) return 0;
    const TableLanguage language = CurrentTableLanguage();
    if (language == TableLanguage::kNone) return 0;
    const LocalText* unit = nullptr;
    if (channel == 0 || (channel == 1 && MeasuringKind() == kMeasuringKindFlow))
        unit = h7md724::FlowUnit(imageBytes_[kFlowUnitOffset]);
    else if (channel == 4 || channel == 5)
        unit = h7md724::EnergyUnit(imageBytes_[kEnergyUnitOffset]);
    else
        unit = h7md724::UnitSetA(AnalogRecord(channel)[0]);
    // A unit index outside its table shows no unit.
    return WriteTextField(unit != nullptr ? PickText(*unit, language) : "", kUnitWidth, out, capacity);
}

int CH7MD724Cfg::GetChannelFlag(int channel) {
    if (channel == 1) return MeasuringKind() == kMeasuringKindFlow ? 0 : 1;
    if (channel == 4) return Selector() == kSelectorColdOnly ? 0 : 1;
    if (channel == 5) return Selector() == kSelectorHeatOnly ? 0 : 1;
    return 1;
}

void CH7MD724Cfg::GetRange(int channel, double* low, double* high) {
    double l = 0.0;
    double h = 0.0;
    const int d = GetDecimals(channel);
    if (channel == 0) {
        h = Scaled(LoadLe<uint32_t>(imageBytes_.data() + kFlowHighOffset), d);
    } else if (channel == 4 || channel == 5) {
        h = Scaled(LoadLe<uint32_t>(imageBytes_.data() + kEnergyHighOffset), d);
    } else if (channel >= 1 && channel <= 3) {
        l = Scaled(LoadLe<int32_t>(AnalogRecord(channel) + 24), d);
        h = Scaled(LoadLe<int32_t>(AnalogRecord(channel) + 28), d);
    }
    if (low != nullptr) *low = l;
    if (high != nullptr) *high = h;
}

void CH7MD724Cfg::GetRangeEx(int channel, double* low1, double* high1, double* low2, double* high2) {
    double l = 0.0;
    double h = 0.0;
    const int block = LimitBlock(channel);
    if (block >= 0) {
        const uint8_t* limits = imageBytes_.data() + kLimitBlocksOffset + 32 * block;
        h = Scaled(LoadLe<int32_t>(limits + 8), limits[0]);
        l = Scaled(LoadLe<int32_t>(limits + 12), limits[1]);
    } else if (channel == 1) {
        // Channel 1 has no limit block: its own range serves.
        GetRange(channel, &l, &h);
    }
    for (double* p : {low1, low2})
        if (p != nullptr) *p = l;
    for (double* p : {high1, high2})
        if (p != nullptr) *p = h;
}

int CH7MD724Cfg::SetRecordTime(int64_t utc) {
    std::lock_guard lock(timeMutex_);
    recordTime_ = utc;
    return 1;
}

int CH7MD724Cfg::UtcToDeviceTime(int64_t utc, int* out) {
    if (out == nullptr) return 0;
    *out = static_cast<int>(static_cast<uint32_t>(tz::UtcToLocalTime(utc)));
    return 1;
}

int CH7MD724Cfg::ConvertValue(int channel, const uint8_t* record, double* value, double* fraction) {
    if (record == nullptr || !ValidChannel(channel)) return 0;
    const int64_t recordTime = tz::LocalToUtcTimeUnfloored(LoadLe<uint32_t>(record));
    int64_t stored = 0;
    {
        std::lock_guard lock(timeMutex_);
        stored = recordTime_;
    }
    const uint32_t bits = recordTime == stored ? LoadLe<uint32_t>(record + ValueOffset(channel)) : kMarkers.noRecord;
    const int code = kMarkers.CodeOf(bits);
    double v = 0.0;
    double f = 0.0;
    if (code == 1) {
        // Channel 0 is unsigned; the power word is signed, heat positive, cold negative.
        int64_t raw = channel == 0 ? static_cast<int64_t>(bits) : static_cast<int32_t>(bits);
        if (channel == 4) raw = std::max<int64_t>(raw, 0);
        if (channel == 5) raw = std::max<int64_t>(-raw, 0);
        double low = 0.0;
        double high = 0.0;
        GetRange(channel, &low, &high);
        v = static_cast<float>(raw / 1000.0);
        f = (v - low) / (high - low);
    }
    if (value != nullptr) *value = v;
    if (fraction != nullptr) *fraction = f;
    return code;
}

int CH7MD724Cfg::ReadConfigFromDevice(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) {
    constexpr int kFailed = 1;
    constexpr int kCancelled = 2;
    auto cancelled = [&] { return cancel != nullptr && cancel->load() != 0; };
    auto report = [&](int percent) {
        if (progress != nullptr) progress->store(percent);
    };
    report(0);
    if (cancelled()) return kCancelled;
    // The blocks gather in a scratch image that replaces the object's only once
    // every block has arrived, so a failed or cancelled read leaves the image
    // as it was rather than a mix of new and old blocks.
    std::array<uint8_t, kImageSize> scratch = imageBytes_;
    // One byte of the memory, a length no block has: it brings the line
    // back in step.
    if (LinkUsable(link)) {
        const uint8_t oneByte[5] = {FrameAddress(*link), 0x23, 0, 0, 1};
        NameInStepRequest(link, oneByte, sizeof oneByte, {ReplyRule::kByteCount, 1});
    }
    InStepWatch inStep(link);
    int percent = 0;
    for (int k = 0; k < kConfigBlocks; ++k) {
        if (!LinkUsable(link)) return kFailed;
        const int offset = kConfigBlockBytes * k;
        const int length = std::min(kConfigBlockBytes, kImageSize - offset);
        const uint8_t frame[5] = {FrameAddress(*link), 0x23, static_cast<uint8_t>(offset >> 8),
                                  static_cast<uint8_t>(offset & 0xFF), static_cast<uint8_t>(length)};
        uint8_t reply[3 + kConfigBlockBytes];
        if (Request(link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kByteCount, length},
                    {.cancel = cancel}) == 0)
            return cancelled() ? kCancelled : kFailed;
        std::memcpy(scratch.data() + offset, reply + 3, static_cast<size_t>(length));
        percent += k + 1 < kConfigBlocks ? 15 : 5;
        report(percent);
        if (cancelled()) return kCancelled;
    }
    // Whether each block was its own, only a line in step tells.
    if (const Failure::Kind why = inStep.Confirm(); why != Failure::kNone)
        return why == Failure::kCancelled ? kCancelled : kFailed;
    scratch[kIntervalIndexOffset] = h7md724::IntervalIndex(link->_nReadInt);
    imageBytes_ = scratch;
    return 0;
}

int CH7MD724Cfg::ReadLiveValues(CModbusR* link, unsigned kind) {
    constexpr int kRegisters = 68;
    uint8_t data[2 * kRegisters];
    if (ReadHolding(link, 0, kRegisters, data, sizeof data) != sizeof data) {
        Substitute(kind);
        return 0;
    }
    const WordOrder order = imageBytes_[kWordOrderOffset] != 0 ? WordOrder::kBigEndian : WordOrder::kWordSwapped;
    auto word = [&](int offset) { return Assemble32(data + offset, order); };
    auto real = [&](int offset) { return FloatFromBits(word(offset)); };
    const float w0 = real(0), w1 = real(4), w2 = real(8), w3 = real(12), w4 = real(20);
    const float w5 = real(68), w6 = real(72), w7 = real(132);
    const uint32_t w8 = word(16), w9 = word(24), w10 = word(128);

    const double flow = static_cast<double>(w5) + w8;
    double heat = 0.0;
    double cold = 0.0;
    float power = 0.0f;
    if (Selector() == kSelectorColdOnly) {
        cold = static_cast<double>(w6) + w9;
        power = w4 > 0 ? -w4 : 0.0f;
    } else {
        heat = static_cast<double>(w6) + w9;
        cold = static_cast<double>(w7) + w10;
        power = w4;
    }
    std::array<uint8_t, kRecordSize> record{};
    auto channel = [](float v) { return ChannelWord(TruncateSaturated<int32_t>(v * 1000.0f)); };
    StoreLe<uint32_t>(record.data() + 4, channel(w1));
    StoreLe<uint32_t>(record.data() + 8, channel(w2));
    StoreLe<uint32_t>(record.data() + 12, channel(w3));
    const auto flowRate = TruncateSaturated<uint32_t>(w0 * 1000.0f);
    StoreLe<uint32_t>(record.data() + kChannel0Offset, flowRate ? *flowRate : kMarkers.noValue);
    StoreLe<uint32_t>(record.data() + kPowerOffset, channel(power));
    StoreLe<int64_t>(record.data() + kFlowTotalOffset, TotalField(flow));
    StoreLe<int64_t>(record.data() + kHeatTotalOffset, TotalField(heat));
    StoreLe<int64_t>(record.data() + kColdTotalOffset, TotalField(cold));

    std::lock_guard lock(liveMutex_);
    liveBytes_ = record;
    flowTotal_ = flow;
    heatTotal_ = heat;
    coldTotal_ = cold;
    return 1;
}

void CH7MD724Cfg::Substitute(unsigned kind) {
    const qz_kit::Substitute substitute = SubstituteFor(kind);
    if (substitute == qz_kit::Substitute::kKeep) return;
    // Channel words only: the totals behind them keep their last values. A
    // sixth word would be the low half of the flow total, and a marker in half
    // a total makes another number, not a mark. No conversion reads a
    // record's totals; the accumulated values shown come from the last poll.
    std::array<uint32_t, 5> words{};  // offsets 4, 8, 12, 16, 20
    unsigned marker = 0;
    if (kMarkers.Pick(substitute, &marker)) {
        words.fill(marker);
    } else {
        const bool high = substitute == qz_kit::Substitute::kRangeHigh;
        auto end = [&](int channel) {
            double l = 0.0;
            double h = 0.0;
            GetRange(channel, &l, &h);
            return (high ? h : l) * 1000.0;
        };
        for (int c = 1; c <= 3; ++c)
            words[static_cast<size_t>(c - 1)] = ChannelWord(TruncateSaturated<int32_t>(end(c)));
        const auto flowEnd = TruncateSaturated<uint32_t>(end(0));
        words[3] = flowEnd ? *flowEnd : kMarkers.noValue;
        // The power word is heat positive, cold negative.
        const double power = Selector() == kSelectorColdOnly ? -end(5) : end(4);
        words[4] = ChannelWord(TruncateSaturated<int32_t>(power));
    }
    std::lock_guard lock(liveMutex_);
    for (size_t i = 0; i < words.size(); ++i) StoreLe<uint32_t>(liveBytes_.data() + 4 + 4 * i, words[i]);
}

int CH7MD724Cfg::GetTotals(int, double* out) {
    if (out == nullptr) return 0;
    std::lock_guard lock(liveMutex_);
    out[0] = flowTotal_;
    out[4] = heatTotal_;
    out[5] = coldTotal_;
    return 1;
}
