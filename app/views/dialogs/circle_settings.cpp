/*
 * Keeps the circle settings in the owner's configuration block and holds no second copy of them.
 * Each setter reads the whole definition, changes one part and writes it back. Those that affect
 * other controls then return Load(), which also works out what is enabled.
 */
#include "views/dialogs/circle_settings.h"

#include "platform/c_number.h"

namespace views::dialogs {

CircleSettings::CircleSettings(_tagDevConfig& copy, const ChannelNamer& name) : copy_(copy) {
    for (int i = 0; i < ChannelCount(copy_); ++i) {
        const uint8_t state = copy_.Chnl[i].State;
        // Other states get no row, so row and channel numbers can differ: if channel 1 is left
        // out, row 1 is channel 2.
        if (state == kChannelHidden || state == kChannelShown)
            rows_.push_back({.channel = i, .name = name(copy_.Chnl[i])});
    }
}

CircleView CircleSettings::Load() {
    _tagCircleDef def = Def();
    // This overwrites the stored range: 20 .. 80 becomes 0 .. 100 on switching to percent, and
    // switching back to values still shows 0 .. 100.
    if (def.ScaleType == kCirclePercent) {
        def.Lo = 0;
        def.Hi = 100;
        WriteCircleDef(copy_, def);
    }
    CircleView view;
    view.circleType = def.CircleType;
    view.scaleType = def.ScaleType;
    view.low = def.Lo;
    view.high = def.Hi;
    for (const CircleRow& row : rows_) view.checks.push_back(def.Chnl[row.channel] != 0);
    view.channelsEnabled = def.CircleType == kCircleSeveralChannels;
    view.rangeEnabled = view.channelsEnabled && def.ScaleType == kCircleValue;
    return view;
}

CircleView CircleSettings::SetCircleType(int type) {
    _tagCircleDef def = Def();
    // Any type other than kCircleSeveralChannels is stored as kCircleOneChannel.
    def.CircleType = type == kCircleSeveralChannels ? kCircleSeveralChannels : kCircleOneChannel;
    WriteCircleDef(copy_, def);
    return Load();
}

CircleView CircleSettings::SetScaleType(int type) {
    _tagCircleDef def = Def();
    def.ScaleType = type == kCircleValue ? kCircleValue : kCirclePercent;
    WriteCircleDef(copy_, def);
    return Load();
}

void CircleSettings::LeaveLow(double low) {
    _tagCircleDef def = Def();
    def.Lo = low;
    WriteCircleDef(copy_, def);
}

CircleView CircleSettings::LeaveHigh(double high) {
    _tagCircleDef def = Def();
    def.Hi = high;
    WriteCircleDef(copy_, def);
    return Load();
}

CircleView CircleSettings::SelectAll(bool on) {
    _tagCircleDef def = Def();
    // Channels without a row keep their flags.
    for (const CircleRow& row : rows_) def.Chnl[row.channel] = on ? 1 : 0;
    WriteCircleDef(copy_, def);
    return Load();
}

void CircleSettings::SetChecked(size_t row, bool on) {
    if (row >= rows_.size()) return;
    _tagCircleDef def = Def();
    def.Chnl[rows_[row].channel] = on ? 1 : 0;
    WriteCircleDef(copy_, def);
}

_tagCircleDef CircleSettings::Result(const std::vector<bool>& checks, double low, double high) const {
    _tagCircleDef def = Def();
    // Works on a local definition, so the copy stays unchanged. Rows beyond the end of checks keep
    // the copy's flags.
    for (size_t i = 0; i < rows_.size() && i < checks.size(); ++i) def.Chnl[rows_[i].channel] = checks[i] ? 1 : 0;
    def.Lo = low;
    def.Hi = high;
    return def;
}

std::string CircleRangeText(double value) { return platform::FormatC("%.3f", value); }

}  // namespace views::dialogs
