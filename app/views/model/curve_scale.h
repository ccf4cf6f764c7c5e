#pragma once
// The value scales of the trend curve: which scale a channel is drawn on, how
// a value becomes a fraction of its scale's height, the tick values of a
// scale and where its ticks are labelled.
#include <optional>
#include <string>
#include <vector>

#include "analyzer_blocks.h"

namespace views {

// Main scale types of _tagViewDef::MainScaleType; any other value is shown as
// a percentage.
inline constexpr int kScalePercent = 0;
inline constexpr int kScaleValue = 1;
inline constexpr int kScaleVacuum = 2;

int MainScaleType(const _tagViewDef& view);

// The first enabled auxiliary scale that serves the channel, or -1 for the
// main scale.
int BoundAuxScale(const _tagViewDef& view, int channel);

// (value - lo) / (hi - lo); 0 when the limits are equal or the result is not
// a finite number.
double LinearFraction(double value, double lo, double hi);

// How a channel's values become fractions of its scale.
struct ChannelNormaliser {
    enum class Kind { Linear, Log10 };
    Kind kind = Kind::Linear;
    double lo = 0;
    double hi = 1;

    // The fraction of a value; none for a value of 0 or less on a logarithmic
    // scale (it has no place there).
    std::optional<double> Fraction(double value) const;
    bool PositiveOnly() const { return kind == Kind::Log10; }
};

// The normaliser of channel `channel` (its record `info`) under the curve
// settings: its auxiliary scale's limits, the main scale's limits, log10
// against them on the vacuum scale (linear for an exponent channel, whose
// values are exponents already), or its own range on the percent scale.
ChannelNormaliser NormaliserFor(const _tagViewDef& view, const _tagChnlInfo& info, int channel);

// A pixel row from a fraction: bottom - span * fraction, cut toward zero, the
// value first held within a range any int can take.
int FractionToY(double fraction, int bottom, int span);

// The limits, decimals and ticks of one Y scale.
struct ScaleSpec {
    double lo = 0;
    double hi = 100;
    int decimals = 0;
    bool log = false;
    bool percent = false;  // labels end with "%"
    int gridType = 0;
    int gridNum = 0;
};

ScaleSpec MainScaleSpec(const _tagViewDef& view);
// Auxiliary scale j; `channels` are the valid channel records (for the
// exponent flag of the channel the scale serves).
ScaleSpec AuxScaleSpec(const _tagViewDef& view, int j, const _tagDevConfig& config);

// The tick values: evenly spaced with a non-zero grid type (grid number of
// intervals, at least 1), else the round values of the axis helpers.
std::vector<double> ScaleTickValues(int gridType, int gridNum, double lo, double hi, bool log);

struct ScaleTick {
    int y = 0;
    bool labelled = false;  // a long tick with its value, else a short tick
    double value = 0;
};

// The ticks of a scale of height h (rows 5 .. h - 5 carry the axis). On the
// left, the first and last tick are labelled, others when at least 10 pixels
// from the last labelled tick and from both ends of the axis; on the right,
// others when at least 10 pixels above the last labelled one and 15 below the
// top.
std::vector<ScaleTick> ScaleTicks(const ScaleSpec& spec, int h, bool rightSide);

// The label text of a tick value.
std::string ScaleLabel(const ScaleSpec& spec, double value);

}  // namespace views
