/*
 * Turns the chart's definition and the selected channel into one ring scale, then derives ring
 * values, label texts and pixel offsets from it. RingScale makes the choice once; the other
 * methods read only the scale's own fields, so rings and labels share the same limits and
 * exponent.
 */
#include "views/model/circle_scale.h"

#include <algorithm>

#include "axis/axis_ticks.h"
#include "axis/axis_value_text.h"
#include "views/model/curve_scale.h"

namespace views {

CircleScale RingScale(const _tagDevConfig& config, const _tagCircleDef& def, int selectedChannel) {
    if (def.CircleType != 1) {
        const int channel = std::clamp(selectedChannel, 0, kMaxChannels - 1);
        const _tagChnlInfo& info = config.Chnl[channel];
        return {.low = info.RangeLo,
                .high = info.RangeHi,
                .decimals = info.Exponent == 1 ? 0 : info.Dot,
                .exponent = info.Exponent,
                .labelChannel = channel};
    }
    if (def.ScaleType == 1) return {.low = def.Lo, .high = def.Hi, .decimals = 3};
    // The defaults of CircleScale supply the rest: 0 to 100 with one decimal.
    return {.percentSign = true};
}

std::vector<double> CircleScale::Rings() const {
    return low == high ? std::vector<double>{} : axis::ComputeAxisTicks(exponent, high, low);
}

std::string CircleScale::Label(double value) const {
    return axis::FormatAxisValue(decimals, value, exponent) + (percentSign ? "%" : "");
}

float CircleScale::Offset(double value, int span) const {
    return static_cast<float>(LinearFraction(value, low, high)) * static_cast<float>(span);
}

}  // namespace views
