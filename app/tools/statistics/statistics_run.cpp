#include "tools/statistics/statistics_run.h"

#include <cmath>
#include <limits>

#include "tools/statistics/statistics_texts.h"
#include "views/dialogs/dialog_texts.h"
#include "views/dialogs/time_range.h"

namespace statistics {
namespace {

// The kelvin offset of the mean kinetic temperature is kept in single
// precision, as the instruments' own reports compute it.
constexpr float kKelvinOffset = 273.15f;
// Activation energy over the gas constant, in kelvin.
constexpr double kActivationOverR = 10000.0;

// A pulse is a rise from at or below the low level to at or above the high
// one between two readable samples, followed later by such a fall.
struct PulseState {
    bool havePrevious = false;
    bool armed = false;
    double previous = 0;

    bool Take(double v, double low, double high) {
        if (!havePrevious) {
            previous = v;
            havePrevious = true;
        }
        bool counted = false;
        if (v >= high && previous <= low) armed = true;
        if (v <= low && previous >= high && armed) {
            counted = true;
            armed = false;
        }
        previous = v;
        return counted;
    }
};

}  // namespace

int CheckRange(const _tagDevConfig& config, int64_t start, int64_t end) {
    using views::dialogs::RangeError;
    switch (views::dialogs::CheckTimeRange(start, end, config.FirstTime, config.LastTime)) {
        case RangeError::StartAfterEnd: return views::dialogs::kTextStartAfterEnd;
        case RangeError::StartBeforeFirst: return views::dialogs::kTextStartOutOfRange;
        case RangeError::EndAfterLast: return views::dialogs::kTextEndOutOfRange;
        case RangeError::None: break;
    }
    if (config.RecordInterval == 0) return kTextNoRecordInterval;
    return 0;
}

std::vector<int> ShownChannels(const _tagDevConfig& config) {
    std::vector<int> channels;
    for (int channel = 0; channel < ChannelCount(config); ++channel) {
        if (config.Chnl[channel].State == kChannelShown) channels.push_back(channel);
    }
    return channels;
}

uint64_t SampleCount(int64_t start, int64_t end, int64_t interval) {
    if (interval <= 0 || end < start) return 0;
    return static_cast<uint64_t>((end - start) / interval) + 1;
}

double ChannelStat::Mean() const {
    return samples == 0 ? std::numeric_limits<double>::infinity() : sum / static_cast<double>(samples);
}

double ChannelStat::Mkt() const {
    if (samples == 0) return std::numeric_limits<double>::infinity();
    return -kActivationOverR / std::log(kineticSum / static_cast<double>(samples)) - kKelvinOffset;
}

StatOutcome RunStatistics(const StatPlan& plan, const SampleReader& read, const std::atomic<bool>& cancel,
                          const StatProgress& progress) {
    StatOutcome outcome;
    const StatRequest& r = plan.request;
    for (const int channel : plan.channels) outcome.channels.push_back(ChannelStat{.channel = channel});
    std::vector<PulseState> pulses(plan.channels.size());
    const uint64_t total = SampleCount(r.start, r.end, plan.interval);
    int shown = -1;
    const auto tell = [&](int percent) {
        if (percent == shown || !progress) return;
        shown = percent;
        progress(percent);
    };
    tell(0);
    for (uint64_t i = 0; i < total; ++i) {
        if (cancel.load(std::memory_order_relaxed)) {
            outcome.status = RunStatus::Cancelled;
            return outcome;
        }
        const int64_t t = r.start + static_cast<int64_t>(i) * plan.interval;
        for (size_t c = 0; c < plan.channels.size(); ++c) {
            double v = 0;
            if (!read(plan.channels[c], t, &v) || !std::isfinite(v)) continue;
            ChannelStat& s = outcome.channels[c];
            ++s.samples;
            s.sum += v;
            if (v > s.maximum) s.maximum = v;
            if (v < s.minimum) s.minimum = v;
            s.kineticSum += std::exp(-kActivationOverR / (v + kKelvinOffset));
            if (v > r.upper) s.secondsAbove += plan.interval;
            if (v < r.lower) s.secondsBelow += plan.interval;
            if (pulses[c].Take(v, r.pulseLow, r.pulseHigh)) ++s.pulses;
        }
        tell(static_cast<int>((i + 1) * 100 / total));
    }
    tell(100);
    return outcome;
}

}  // namespace statistics
