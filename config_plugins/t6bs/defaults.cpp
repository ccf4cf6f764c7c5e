#include "defaults.h"

#include <string>

#include "layout.h"
#include "text_ids.h"
#include "tseries_signal_table.h"

namespace t6bs {
namespace {

using tseries::Image;

// A private address pair of the factory, in network order like every address
// of the block.
constexpr uint8_t kDefaultIp[4] = {192, 168, 1, 100};
constexpr uint8_t kDefaultGateway[4] = {192, 168, 1, 1};
constexpr uint8_t kDefaultMask[4] = {255, 255, 255, 0};

void PutAddress(Image& image, std::size_t at, const uint8_t (&address)[4]) {
    for (std::size_t i = 0; i < 4; ++i) image.SetU8(at + i, address[i]);
}

// Old-generation fields hold texts without a terminating zero.
std::size_t TextBytes(const tseries::Model& model, std::size_t field) {
    return model.newGeneration ? field - 1 : field;
}

void DefaultInput(Image& image, const tseries::Model& model, const cfg::TextTable& texts, int channel) {
    using namespace input;
    const std::size_t at = kInputAt + kInputBytes * static_cast<std::size_t>(channel);
    image.SetText(at + kTag, kTagField, TextBytes(model, kTagField),
                  std::string(texts.Text(text::kChannel)) + std::to_string(channel + 1));
    // The unit ends before kDecimals in both generations.
    image.SetText(at + kUnit, kUnitField, kUnitField - 1, "%");
    image.SetU8(at + kPrecision, 2);
    // A gain of 1: k = 100 with two decimals.
    image.SetU8(at + kKDecimals, 2);
    image.Set<int16_t>(at + kK, 100);
    image.Set<int16_t>(at + kB, 0);
    image.SetU8(at + kBurnout, 3);
    // The range row is the signal type's own; a type the tables do not hold
    // (a corrupt or newer image) starts again at current, 4-20 mA.
    const tseries::SignalRange* row = tseries::SignalRangeOf(image.U8(at + kSignalType));
    if (row == nullptr || tseries::ChannelTypeOf(image.U8(at + kChannelType)) == nullptr) {
        image.SetU8(at + kChannelType, 0);
        image.SetU8(at + kSignalType, 0);
        row = tseries::SignalRangeOf(0);
    }
    image.Set<int16_t>(at + kSignalLow, row->signalLow);
    image.Set<int16_t>(at + kSignalHigh, row->signalHigh);
    image.Set<int16_t>(at + kViewLow, row->viewLow);
    image.Set<int16_t>(at + kViewHigh, row->viewHigh);
}

void DefaultFlowLoop(Image& image, std::size_t at) {
    image.SetU8(at + 1, 1);    // t/h
    image.SetU8(at + 7, 100);  // over scale 100 %
    image.SetU8(at + 8, 1);    // square root
    image.SetU8(at + 9, 3);    // pn decimals
    image.SetU8(at + 10, 0);   // meter range decimals
    image.SetU8(at + 12, 1);   // working temperature from an input
    image.SetU8(at + 13, 1);   // input channel 2
    image.SetU8(at + 15, 1);   // working pressure from an input
    image.SetU8(at + 16, 2);   // input channel 3
    image.SetU8(at + 20, 1);   // atm decimals
    image.SetU8(at + 22, 0);   // K factor decimals
    image.SetU8(at + 24, 0);   // 20 °C
    // Computed in double from single-precision factors and truncated, as the
    // instrument's own tools do: 10 × 0.1f gives 1, 1000 × 1.205f gives 1205.
    image.Set<uint32_t>(at + 36, static_cast<uint32_t>(1.0 * 40.0f));
    image.Set<uint32_t>(at + 40, static_cast<uint32_t>(10.0 * 0.1f));
    image.Set<uint32_t>(at + 44, static_cast<uint32_t>(1.0 * 1.0f));
    image.Set<uint32_t>(at + 48, static_cast<uint32_t>(1000.0 * 1.205f));
}

}  // namespace

void InitDefault(Image& image, const tseries::Model& model, const cfg::TextTable& texts) {
    for (int slot = 0; slot < model.cards.count; ++slot) {
        const std::size_t at = model.cards.at + model.cards.bytes * static_cast<std::size_t>(slot);
        image.SetU8(at, 1);
        image.SetU8(at + 1, 8);
    }
    const int channels = tseries::InputChannelCount(model, image);

    image.SetText(kSystemAt, 16, TextBytes(model, 16), texts.Text(text::kAlias));
    image.Set<int16_t>(kSystemAt + 16, 0);
    image.SetU8(kSystemAt + 18, 0);

    image.Set<uint16_t>(kRecordAt, 2);
    image.SetU8(kRecordAt + 8, 5);  // power on

    for (int i = 0; i < channels; ++i) DefaultInput(image, model, texts, i);

    if (model.newGeneration) {
        for (int i = 0; i < channels; ++i) {
            const auto record =
                image.Bytes(kCalibrationAt + kCalibrationBytes * static_cast<std::size_t>(i), kCalibrationBytes);
            std::fill(record.begin(), record.end(), 0);
        }
    }

    for (int i = 0; i < channels; ++i) {
        const std::size_t at = kAlarmAt + kAlarmBytes * static_cast<std::size_t>(i);
        image.SetU8(at + 1, 1);
        image.SetU8(at + 2, 1);
    }

    image.SetU8(kDisplayAt, model.newGeneration ? 100 : 10);
    for (int g = 0; g < display::kGroups; ++g) {
        for (int m = 0; m < display::kEntries; ++m) {
            const int n = display::kEntries * g + m;
            const std::size_t entry = kDisplayAt + display::kGroupsAt +
                                      display::kGroupBytes * static_cast<std::size_t>(g) + display::kEntriesAt +
                                      display::kEntryBytes * static_cast<std::size_t>(m);
            if (n < channels) {
                image.SetU8(entry, static_cast<uint8_t>(n + 1));
                image.SetU8(entry + 2, 1);
            }
            image.SetU8(entry + 1, static_cast<uint8_t>(n % 10));
        }
    }

    for (int s = 0; s < report::kShifts; ++s)
        image.SetText(kReportAt + report::kShiftTagBytes * static_cast<std::size_t>(s), report::kShiftTagBytes,
                      report::kShiftTagBytes - 1, texts.Text(text::kShift1 + s));
    image.SetU8(kReportAt + report::kShiftCount, 3);
    image.SetU8(kReportAt + report::kPrecision, 2);
    for (int i = 0; i < channels; ++i)
        image.Set<float>(
            kReportAt + report::kChannelsAt + report::kChannelBytes * static_cast<std::size_t>(i) + report::kMultiple,
            1.0f);

    image.SetU8(kCommAt, 1);
    image.SetU8(kCommAt + 1, 1);
    image.SetU8(kCommAt + 2, 0);
    image.Set<uint32_t>(kCommAt + 4, 9600);
    image.Set<uint32_t>(kCommAt + 8, 1);
    PutAddress(image, kCommAt + 12, kDefaultIp);
    PutAddress(image, kCommAt + 16, kDefaultMask);
    PutAddress(image, kCommAt + 20, kDefaultGateway);
    image.Set<uint16_t>(kCommAt + 32, 502);
    image.Set<uint16_t>(kCommAt + 34, 60);

    for (int loop = 0; loop < kFlowLoops; ++loop)
        DefaultFlowLoop(image, kFlowAt + kFlowBytes * static_cast<std::size_t>(loop));
}

}  // namespace t6bs
