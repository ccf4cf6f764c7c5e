#pragma once
// The statistics of a history file over a time range: every record time from
// the start while the time is not past the end, one record interval apart,
// for every shown channel. A run keeps, per channel, the maximum, minimum,
// sum and the sum of the kinetic exponentials (for the mean kinetic
// temperature), the seconds below and above two limits and the pulses between
// two levels; the four kinds of the dialog read what they need of it.
//
// A sample that cannot be read (the value state is not valid, or the value
// is not a finite number) is left out of everything: it adds to no sum,
// count, extreme, limit time or pulse, and a pulse's rise or fall is judged
// between the readable samples either side of it.
//
// Runs on any thread: it reads the values through the reader it is given and
// nothing else of the program. The range is read in runs of record times, each
// channel's run as one column, the channels side by side on the plan's
// threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "analyzer_blocks.h"

namespace statistics {

enum class StatKind : int { None = 0, PeakValleyMean = 1, Mkt = 2, OverLimit = 3, PulseCount = 4 };

// What the user asked for.
struct StatRequest {
    int64_t start = 0;
    int64_t end = 0;
    double lower = 0;  // limits of the time below and above
    double upper = 0;
    double pulseLow = 0;  // levels a pulse rises from and to
    double pulseHigh = 0;
};

// The string id of the first thing wrong with the range over this file
// (start after end, start before the first record, end after the last one, a
// file without a record interval, which would never reach the end); 0 when
// it holds.
int CheckRange(const _tagDevConfig& config, int64_t start, int64_t end);

// Channels that take part: those whose display state is "shown", in order.
std::vector<int> ShownChannels(const _tagDevConfig& config);

// Record times of a range that CheckRange let pass (both ends included).
uint64_t SampleCount(int64_t start, int64_t end, int64_t interval);

// The values of a channel at `count` record times from `start`, `interval`
// seconds apart: each value into values[i] and its state (kValueValid when it
// could be read) into states[i]. Called for several channels at once.
using SampleReader =
    std::function<void(int channel, int64_t start, int64_t interval, int count, double* values, int* states)>;

// What a run keeps of one channel.
struct ChannelStat {
    int channel = 0;
    uint64_t samples = 0;  // readable ones
    double maximum = -2000000.0;
    double minimum = 2000000.0;
    double sum = 0;
    double kineticSum = 0;  // of exp(-10000 / (v + 273.15))
    int64_t secondsBelow = 0;
    int64_t secondsAbove = 0;
    int pulses = 0;

    double Mean() const;
    // The mean kinetic temperature in degrees Celsius.
    double Mkt() const;
};

// The channels, the range, the step and the levels of one run.
struct StatPlan {
    StatRequest request;
    int64_t interval = 0;  // seconds between samples
    std::vector<int> channels;
    int threads = 1;  // the channels read side by side
};

// Record times a run reads at once; progress and a cancel are seen between runs.
inline constexpr int kStatRunSamples = 1 << 16;

enum class RunStatus { Done, Cancelled };

struct StatOutcome {
    RunStatus status = RunStatus::Done;
    std::vector<ChannelStat> channels;  // in the plan's order
};

// Told the percentage of record times done, when it changes.
using StatProgress = std::function<void(int percent)>;

// Samples the plan's range; stops between runs of record times once `cancel`
// is set.
StatOutcome RunStatistics(const StatPlan& plan, const SampleReader& read, const std::atomic<bool>& cancel,
                          const StatProgress& progress = {});

}  // namespace statistics
