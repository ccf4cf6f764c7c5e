/*
 * Reduces the samples of a time range to one ChannelStat per channel. RunStatistics walks the
 * range in blocks of record times: within a block the channels are read and summed in parallel,
 * each touching only its own slot of the shared vectors, and between blocks the cancel flag is
 * looked at and progress told. Sums and pulse states carry over from block to block, so the block
 * size does not alter the figures. Mean and Mkt derive their values from the sums afterwards.
 */
#include "tools/statistics/statistics_run.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analyzer_interface.h"
#include "platform/parallel.h"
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

    // With low below high, the first sample can only set `previous`. For levels 1 and 4, the
    // samples 0, 5, 0 count one pulse, at the fall; 0, 2, 5 arm nothing, since neither step
    // crosses both levels at once.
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

// The quotient is cut down, so the last time never passes the end: 0 to 25 at 10 gives 0, 10 and
// 20, three samples. The guard also keeps an inverted range from becoming a huge unsigned count.
uint64_t SampleCount(int64_t start, int64_t end, int64_t interval) {
    if (interval <= 0 || end < start) return 0;
    return static_cast<uint64_t>((end - start) / interval) + 1;
}

double ChannelStat::Mean() const {
    return samples == 0 ? std::numeric_limits<double>::infinity() : sum / static_cast<double>(samples);
}

// Averages the exponentials and inverts the result: a steady 25 °C gives terms of exp(-10000 /
// 298.15), whose logarithm leads back to 298.15 K and so to 25.
double ChannelStat::Mkt() const {
    if (samples == 0) return std::numeric_limits<double>::infinity();
    return -kActivationOverR / std::log(kineticSum / static_cast<double>(samples)) - kKelvinOffset;
}

StatOutcome RunStatistics(const StatPlan& plan, const SampleReader& read, const std::atomic<bool>& cancel,
                          const StatProgress& progress) {
    StatOutcome outcome;
    const StatRequest& r = plan.request;
    for (const int channel : plan.channels) outcome.channels.push_back(ChannelStat{.channel = channel});
    const size_t channels = plan.channels.size();
    std::vector<PulseState> pulses(channels);
    std::vector<std::vector<double>> values(channels);
    std::vector<std::vector<int>> states(channels);
    const uint64_t total = SampleCount(r.start, r.end, plan.interval);
    int shown = -1;
    const auto tell = [&](int percent) {
        if (percent == shown || !progress) return;
        shown = percent;
        progress(percent);
    };
    tell(0);
    for (uint64_t done = 0; done < total;) {
        // A cancelled outcome still holds the sums of the blocks finished so far, so its status
        // has to be looked at first.
        if (cancel.load(std::memory_order_relaxed)) {
            outcome.status = RunStatus::Cancelled;
            return outcome;
        }
        const int n = static_cast<int>(std::min<uint64_t>(kStatRunSamples, total - done));
        const int64_t t0 = r.start + static_cast<int64_t>(done) * plan.interval;
        platform::ParallelFor(static_cast<int>(channels), plan.threads, [&](int c) {
            std::vector<double>& v = values[static_cast<size_t>(c)];
            std::vector<int>& state = states[static_cast<size_t>(c)];
            v.assign(static_cast<size_t>(n), 0.0);
            // Preset to kValueNone so that entries the reader leaves untouched are skipped rather
            // than counted as 0.
            state.assign(static_cast<size_t>(n), kValueNone);
            read(plan.channels[static_cast<size_t>(c)], t0, plan.interval, n, v.data(), state.data());
            // Summed apart and written back once: the channels' records lie
            // side by side, and threads writing them at every sample would
            // take turns at the memory they share.
            ChannelStat s = outcome.channels[static_cast<size_t>(c)];
            PulseState pulse = pulses[static_cast<size_t>(c)];
            for (int i = 0; i < n; ++i) {
                const double x = v[static_cast<size_t>(i)];
                if (state[static_cast<size_t>(i)] != kValueValid || !std::isfinite(x)) continue;
                ++s.samples;
                s.sum += x;
                if (x > s.maximum) s.maximum = x;
                if (x < s.minimum) s.minimum = x;
                s.kineticSum += std::exp(-kActivationOverR / (x + kKelvinOffset));
                // Each sample stands for a whole interval, so three above the limit at 60 seconds
                // make 180; one exactly on the limit adds nothing.
                if (x > r.upper) s.secondsAbove += plan.interval;
                if (x < r.lower) s.secondsBelow += plan.interval;
                if (pulse.Take(x, r.pulseLow, r.pulseHigh)) ++s.pulses;
            }
            outcome.channels[static_cast<size_t>(c)] = s;
            pulses[static_cast<size_t>(c)] = pulse;
        });
        done += static_cast<uint64_t>(n);
        tell(static_cast<int>(done * 100 / total));
    }
    // Matters only for a range without samples, where the loop never ran; otherwise the last block
    // has already told 100.
    tell(100);
    return outcome;
}

}  // namespace statistics
