/*
 * Fills the configuration block that describes an instrument. DescribeInstrument takes the channel
 * facts from the module and the display choices from an earlier block or the defaults; the setters
 * then fill in single parts such as the model text, address, alias and record span. SetRecordSpan
 * writes the channel count that a later description may rely on to know which channels had
 * settings.
 */
#include "device_config.h"

#include <algorithm>
#include <cstring>

#include "view_def/view_def.h"

namespace plotparse {
namespace {

void DefaultDisplay(_tagDevConfig& config) {
    const _tagViewDef view = DefaultViewDef();
    config.CurveView = view;
    // Clamped before narrowing: 70'000 becomes 65'535 instead of wrapping to 4'464.
    config.GridRecords = static_cast<uint16_t>(std::clamp(view.XGridsTime, 0, 0xFFFF));
    config.ClrGrid = static_cast<uint32_t>(view.ClrGrid);
    config.ClrBK = static_cast<uint32_t>(view.ClrBK);
    config.ShowGrid = view.DisplayGrid != 0 ? 1 : 0;
    config.BarRows = static_cast<uint8_t>(std::clamp(view.DisplayBarNumH, 0, 0xFF));
    config.BarColumns = static_cast<uint8_t>(std::clamp(view.DisplayBarNumV, 0, 0xFF));
}

}  // namespace

void DescribeInstrument(ModuleAdapter& module, const _tagDevConfig* previous, _tagDevConfig& out) {
    // The previous block may be `out` itself.
    const _tagDevConfig kept = previous ? *previous : _tagDevConfig{};
    out = kept;
    if (!previous) DefaultDisplay(out);
    const int keptChannels = previous ? ChannelCount(kept) : 0;
    const int channels = module.ChannelCount();
    for (int c = 0; c < kMaxChannels; ++c) {
        _tagChnlInfo& info = out.Chnl[c];
        _tagAccumInfo& accum = out.Accum[c];
        // Cleared first, so channels beyond the module's count keep nothing from the previous
        // block.
        info = {};
        accum = {};
        if (c >= channels) continue;
        module.DescribeChannel(c, info);
        // Colour, state and pen width survive a new description; channels the previous block did
        // not have get defaults, with the colours repeating when they run out.
        if (c < keptChannels) {
            info.Clr = kept.Chnl[c].Clr;
            info.State = kept.Chnl[c].State;
            info.PenWidth = kept.Chnl[c].PenWidth;
        } else {
            info.Clr = static_cast<uint32_t>(kViewDefaultColours[c % kViewChannelColourCount]);
            info.State = kChannelShown;
            info.PenWidth = 1;
        }
        accum.Enabled = module.DescribeAccumulation(c, accum) ? 1 : 0;
    }
}

void SetModelText(_tagDevConfig& config, const std::string& model) {
    std::memset(config.Reserved0, 0, sizeof config.Reserved0);
    // Longer text is cut, and text that fills the field has no terminator.
    std::memcpy(config.Reserved0, model.data(), std::min(model.size(), sizeof config.Reserved0));
}

void SetDeviceAddress(_tagDevConfig& config, int address) { config.Reserved60 = static_cast<uint8_t>(address & 0xFF); }

void SetAliasIfNone(_tagDevConfig& config, const std::string& name) {
    if (config.Alias[0] == 0) CopyInstrumentText(config.Alias, name.c_str(), name.size());
}

void SetRecordSpan(_tagDevConfig& config, int channels, uint32_t interval, uint64_t recordCount, int64_t firstTime) {
    config.ChannelCount = static_cast<uint8_t>(std::clamp(channels, 0, kMaxChannels));
    config.CumulativeCount = config.ChannelCount;
    config.RecordInterval = interval;
    if (recordCount == 0) {
        config.FirstTime = config.LastTime = 0;
        return;
    }
    config.FirstTime = static_cast<uint32_t>(firstTime);
    // Five records from 1000 at interval 10 end at 1040.
    config.LastTime = static_cast<uint32_t>(firstTime + static_cast<int64_t>(recordCount - 1) * interval);
}

}  // namespace plotparse
