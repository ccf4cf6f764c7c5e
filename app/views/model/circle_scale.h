#pragma once
// The value scale of the circle chart's rings, the same on the screen and on
// paper: in the chart of one channel its range and decimals (none with an
// exponent form), in the chart of all channels its own range with three
// decimals, or, without one, percent from 0 to 100. The rings stand at the
// scale's axis ticks, each labelled with its value.
#include <string>
#include <vector>

#include "analyzer_blocks.h"
#include "circle_def.h"

namespace views {

struct CircleScale {
    double low = 0;
    double high = 100;
    int decimals = 1;
    int exponent = 0;
    bool percentSign = false;
    int labelChannel = -1;  // the channel whose colour the labels take; -1: the chart's own label colour

    // The values of the rings; none when the limits are equal (every ring
    // would lie on the inner circle).
    std::vector<double> Rings() const;
    std::string Label(double value) const;
    // The distance of the ring of `value` outside the inner circle, for rings
    // spread over `span` pixels (single precision, as the rings are drawn).
    float Offset(double value, int span) const;
};

CircleScale RingScale(const _tagDevConfig& config, const _tagCircleDef& def, int selectedChannel);

}  // namespace views
