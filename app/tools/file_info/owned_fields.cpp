/*
 * Lists the byte ranges of the configuration block that the dialog may change and copies just
 * those from an edited block into a target block. The ranges depend on channel count and display
 * mode, both read from the target. Bytes outside them keep the target's values.
 */
#include "tools/file_info/owned_fields.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace file_info {
namespace {

constexpr size_t kChannelRecord = sizeof(_tagChnlInfo);
// Main scale, auxiliary lines and scales, then the tick settings.
constexpr size_t kScalesSize = offsetof(_tagViewDef, XGridsTime);
// The spans rest on fixed offsets, and these checks stop the build if the layout moves. The scales
// end where the signal ranges begin, and those end where the circle settings begin.
static_assert(offsetof(_tagDevConfig, CurveView) + kScalesSize == kSignalRangeOffset);
static_assert(kSignalRangeOffset + kMaxChannels * kSignalRangeSize == offsetof(_tagDevConfig, CircleSettings));

}  // namespace

DisplayMode DisplayModeOf(const _tagDevConfig& config) {
    const auto* bytes = reinterpret_cast<const char*>(&config);
    // The model text need not end in a zero, so its length is bounded by the field.
    const std::string_view model(bytes, strnlen(bytes, sizeof(config.Reserved0)));
    if (model.starts_with('W')) return DisplayMode::Flow;
    if (model.starts_with("ZM44744")) return DisplayMode::Signal;
    return DisplayMode::Plain;
}

std::vector<ByteSpan> OwnedSpans(int channelCount, DisplayMode mode) {
    std::vector<ByteSpan> spans = {
        {offsetof(_tagDevConfig, Alias), sizeof(_tagDevConfig::Alias)},
        {64, 8},  // view state, reset on OK
        {72, 8},  // view state
        {81, 1},  // view state
        {offsetof(_tagDevConfig, GridRecords), 2},
        {84, 2},  // view state
        {offsetof(_tagDevConfig, ClrGrid), 4},
        {offsetof(_tagDevConfig, ClrBK), 4},
        {offsetof(_tagDevConfig, ShowGrid), 1},
        {97, 1},  // view state
        {offsetof(_tagDevConfig, BarRows), 1},
        {offsetof(_tagDevConfig, BarColumns), 1},
    };
    // A count outside 0 to kMaxChannels would give spans beyond the channel records.
    const int channels = std::clamp(channelCount, 0, kMaxChannels);
    for (int c = 0; c < channels; ++c) {
        const size_t record = offsetof(_tagDevConfig, Chnl) + kChannelRecord * c;
        spans.push_back({record + offsetof(_tagChnlInfo, Clr), 4});
        // Display range and the alarm limits that follow it.
        spans.push_back({record + offsetof(_tagChnlInfo, RangeLo), 6 * sizeof(double)});
        spans.push_back({record + offsetof(_tagChnlInfo, Name), sizeof(_tagChnlInfo::Name)});
        spans.push_back({record + offsetof(_tagChnlInfo, Unit), sizeof(_tagChnlInfo::Unit)});
        // Decimals, state and line width.
        spans.push_back({record + offsetof(_tagChnlInfo, Dot), 3});
    }
    spans.push_back({offsetof(_tagDevConfig, CurveView), kScalesSize});
    if (mode == DisplayMode::Signal) {
        for (int c = 0; c < channels; ++c) {
            // Channel 2 starts at 33288 + 2 * 40 = 33368: low and high take bytes 33368 to 33383
            // and the decimals sit at 33388; the other bytes of the record stay out.
            const size_t range = kSignalRangeOffset + kSignalRangeSize * c;
            spans.push_back({range, 16});      // low and high
            spans.push_back({range + 20, 1});  // decimals
        }
    }
    spans.push_back({offsetof(_tagDevConfig, CircleSettings), sizeof(_tagDevConfig::CircleSettings)});
    return spans;
}

void WriteOwnedFields(const _tagDevConfig& edited, _tagDevConfig& target) {
    const auto* from = reinterpret_cast<const unsigned char*>(&edited);
    auto* to = reinterpret_cast<unsigned char*>(&target);
    for (const ByteSpan& span : OwnedSpans(ChannelCount(target), DisplayModeOf(target))) {
        // Both blocks share one layout, so the same offset serves source and target.
        std::memcpy(to + span.offset, from + span.offset, span.size);
    }
}

}  // namespace file_info
