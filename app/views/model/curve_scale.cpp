/*
 * Turns channel values into pixel rows and scale limits into labelled ticks. For a curve,
 * NormaliserFor picks limits and a linear or logarithmic rule, Fraction applies them and
 * FractionToY gives the row. For an axis, MainScaleSpec or AuxScaleSpec collects the settings that
 * ScaleTicks and ScaleLabel read. Both paths share LinearFraction, which keeps ticks and curves on
 * the same mapping.
 */
#include "views/model/curve_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "axis/axis_ticks.h"
#include "axis/axis_value_text.h"

namespace views {

int MainScaleType(const _tagViewDef& view) {
    const int type = view.MainScaleType;
    return type == kScaleValue || type == kScaleVacuum ? type : kScalePercent;
}

int BoundAuxScale(const _tagViewDef& view, int channel) {
    for (int j = 0; j < kViewAuxScaleCount; ++j) {
        if (view.AuxScale[j].Enable && view.AuxScale[j].Type == channel) return j;
    }
    return -1;
}

// The result is not limited to 0..1: 150 on a scale of 0 to 100 gives 1.5. Reversed limits work
// too, as 25 on a scale from 100 to 0 gives 0.75.
double LinearFraction(double value, double lo, double hi) {
    if (hi == lo) return 0;
    const double fraction = (value - lo) / (hi - lo);
    return std::isfinite(fraction) ? fraction : 0;
}

std::optional<double> ChannelNormaliser::Fraction(double value) const {
    if (kind == Kind::Log10) {
        // Written as a negated test so that NaN is rejected along with zero and negatives. The
        // limits are exponents here: 0.001 between -6 and 0 gives (-3 + 6) / 6 = 0.5.
        if (!(value > 0)) return std::nullopt;
        return LinearFraction(std::log10(value), lo, hi);
    }
    return LinearFraction(value, lo, hi);
}

ChannelNormaliser NormaliserFor(const _tagViewDef& view, const _tagChnlInfo& info, int channel) {
    using Kind = ChannelNormaliser::Kind;
    // An auxiliary scale takes precedence over the main scale, whatever type the main scale has.
    const int aux = BoundAuxScale(view, channel);
    if (aux >= 0) return {Kind::Linear, view.AuxScale[aux].Lo, view.AuxScale[aux].Hi};
    switch (MainScaleType(view)) {
        case kScaleValue: return {Kind::Linear, view.MainScaleLo, view.MainScaleHi};
        case kScaleVacuum: return {info.Exponent ? Kind::Linear : Kind::Log10, view.MainScaleLo, view.MainScaleHi};
        default: return {Kind::Linear, info.RangeLo, info.RangeHi};
    }
}

int FractionToY(double fraction, int bottom, int span) {
    // Values far outside the scale are drawn off the plot, where the clip
    // removes them; the hold keeps the conversion defined.
    constexpr double kHold = 1e7;
    const double y = std::clamp(bottom - span * fraction, -kHold, kHold);
    // The clamp turns infinities into finite values but lets NaN through, and casting NaN to int
    // is undefined, so NaN goes to the bottom row.
    return std::isfinite(y) ? static_cast<int>(y) : bottom;
}

ScaleSpec MainScaleSpec(const _tagViewDef& view) {
    ScaleSpec spec;
    const int type = MainScaleType(view);
    if (type != kScalePercent) {
        spec.lo = view.MainScaleLo;
        spec.hi = view.MainScaleHi;
        spec.decimals = view.MainScaleDot;
        spec.log = type == kScaleVacuum;
    } else {
        spec.percent = true;
    }
    spec.gridType = view.MainGridType;
    spec.gridNum = view.MainGridNum;
    return spec;
}

ScaleSpec AuxScaleSpec(const _tagViewDef& view, int j, const _tagDevConfig& config) {
    const _tagViewAuxScale& aux = view.AuxScale[j];
    ScaleSpec spec;
    spec.lo = aux.Lo;
    spec.hi = aux.Hi;
    spec.decimals = aux.Dot;
    // Type is used as an index into Chnl, so it is checked against the channel count before the
    // exponent flag is read.
    spec.log = aux.Type >= 0 && aux.Type < ChannelCount(config) && config.Chnl[aux.Type].Exponent != 0;
    spec.gridType = view.AuxGride[j].Type;
    spec.gridNum = view.AuxGride[j].Num;
    return spec;
}

std::vector<double> ScaleTickValues(int gridType, int gridNum, double lo, double hi, bool log) {
    // The grid number is raised to 1 before the cast, because a negative one would become a huge
    // unsigned count.
    if (gridType != 0) return axis::ComputeEvenTicks(static_cast<unsigned>(std::max(gridNum, 1)), hi, lo);
    return axis::ComputeAxisTicks(log ? 1 : 0, hi, lo);
}

std::vector<ScaleTick> ScaleTicks(const ScaleSpec& spec, int h, bool rightSide) {
    const std::vector<double> values = ScaleTickValues(spec.gridType, spec.gridNum, spec.lo, spec.hi, spec.log);
    std::vector<ScaleTick> ticks;
    ticks.reserve(values.size());
    int lastLabelled = h - 5;
    for (size_t i = 0; i < values.size(); ++i) {
        ScaleTick tick;
        tick.value = values[i];
        // With h = 300 a fraction of 0 lands on row 295 and a fraction of 1 on row 5.
        tick.y = FractionToY(LinearFraction(values[i], spec.lo, spec.hi), h - 5, h - 10);
        const bool end = i == 0 || i + 1 == values.size();
        if (rightSide) {
            tick.labelled = end || (tick.y <= lastLabelled - 10 && tick.y >= 15);
        } else {
            tick.labelled = end || (std::abs(tick.y - lastLabelled) >= 10 && tick.y >= 15 && tick.y <= h - 15);
        }
        if (tick.labelled) lastLabelled = tick.y;
        ticks.push_back(tick);
    }
    return ticks;
}

std::string ScaleLabel(const ScaleSpec& spec, double value) {
    std::string text = axis::FormatAxisValue(spec.decimals, value, spec.log ? 1 : 0);
    if (spec.percent) text += "%";
    return text;
}

}  // namespace views
