#include "value_text.h"

#include <cmath>

#include "analyzer_interface.h"
#include "platform/c_number.h"

namespace {

// m.mE±e of the quantity 10^exponent.
std::string ScientificText(double exponent) {
    const double x = std::pow(10.0, exponent);
    // Beyond about 1e308 the quantity overflows, and a NaN has no digits: the
    // integer conversion of the exponent below would be undefined.
    if (!std::isfinite(x)) return "-.--";
    if (!(x > 0)) return platform::FormatC("%.1fE+%d", 0.0, 0);
    int e = static_cast<int>(std::floor(std::log(x) / std::log(10.0)));
    // Below about 1e-308 the power of ten loses its precision and at 1e-324 it
    // is 0; there the mantissa comes from the exponent directly.
    const double scale = std::pow(10.0, e);
    double m = std::isnormal(scale) ? x / scale : std::pow(10.0, exponent - e);
    // A mantissa that would print as 10.0 moves one decade up.
    if (static_cast<int>(m * 10 + 0.5) > 99) {
        m /= 10;
        e += 1;
    }
    return e < 0 ? platform::FormatC("%.1fE%d", m, e) : platform::FormatC("%.1fE+%d", m, e);
}

}  // namespace

std::string FormatChannelValue(const _tagChnlInfo& channel, int state, double value) {
    switch (state) {
        case kValueValid:
            // A NaN is no reading at all; printf would put "nan" on the screen.
            if (std::isnan(value)) return "-.--";
            if (!channel.Exponent) return platform::FormatC("%.*f", static_cast<int>(channel.Dot), value);
            if (std::isinf(value)) return "-.--";
            return ScientificText(value);
        case kValueMissing: return "-.--";
        case kValueNoneMarked: return "NONE";
        case kValueOverflow: return "##.#";
        default: return {};
    }
}

int ChannelAlarm(const _tagChnlInfo& channel, double value) {
    if (value < channel.AlarmLL) return kAlarmLowLow;
    if (value < channel.AlarmL) return kAlarmLow;
    if (value > channel.AlarmHH) return kAlarmHighHigh;
    if (value > channel.AlarmH) return kAlarmHigh;
    return kAlarmNormal;
}

std::string FormatChannelRangeLimit(const _tagChnlInfo& channel, int which) {
    if (which != 0 && which != 1) return {};
    const double limit = which == 0 ? channel.RangeLo : channel.RangeHi;
    const int decimals = channel.Dot;
    if (!channel.Exponent) return platform::FormatC("%.*f", decimals, limit);
    // The exponent's own sign follows "1.0E"; a limit of 0 and above gets a '+'.
    return platform::FormatC(limit >= 0 ? "1.0E+%.*f" : "1.0E%.*f", decimals, limit);
}
