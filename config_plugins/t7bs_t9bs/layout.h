#pragma once
// Where the T7BS and T9BS images keep what their pages edit, and how the
// models' pages differ: one page layout per model over the block offsets of
// its image (models.cpp holds the same offsets as register blocks).
#include <cstddef>

#include "page_layout.h"
#include "tseries_signal_table.h"

namespace t7bs_t9bs {

// The signal and channel-type tables of the models: the 56-byte T7BS records
// with "Fr/Pulse" channels, the other T7BS ones with and without "Digital"
// (T7BS745 also without 0-10V), the T9BS ones with and without "Digital".
extern const tseries::SignalTables kT7BSWideSignals, kT7BSSignals, kT7BS745Signals, kT9BSSignals, kT9BSAnalogSignals;

// The T7BS record page's timer event; the T9BS list has "Switch" before it.
inline constexpr int kT7BSTimerEvent = 3;
inline constexpr uint8_t kT7BSPowerOn = 4;

inline constexpr std::size_t kDeviceInfoBytes = 64;
inline constexpr std::size_t kRelayCountAt = 4;  // in the device-information block

// The blocks of a T7BS or T9BS image.
struct Places {
    std::size_t system, record, input, inputBytes, output, outputs, alarm, display, report, print, comm;
};

inline constexpr Places kT7BSWide{24, 44, 64, 56, 288, 1, 296, 408, 492, 600, 608};
inline constexpr Places kT7BSNarrow{24, 44, 64, 48, 256, 1, 264, 376, 460, 568, 576};
inline constexpr std::size_t kT7BSWideInfoAt = 616, kT7BSNarrowInfoAt = 584;
inline constexpr Places kT9BS548{24, 44, 64, 48, 832, 4, 864, 1312, 1484, 1736, 1744};
inline constexpr Places kT9BS575{24, 44, 64, 48, 832, 8, 896, 1344, 1516, 1768, 1776};
inline constexpr Places kT9BS572{24, 44, 64, 50, 864, 8, 928, 1376, 1548, 1800, 1808};
inline constexpr Places kT9BS579{24, 44, 64, 50, 864, 8, 928, 1376, 1548, 1800, 1812};
inline constexpr Places kT9BS570{24, 48, 68, 50, 868, 8, 932, 1380, 1552, 1804, 1812};

// What the models' pages have beyond the places.
struct Options {
    bool backupTime = true;   // the record page's daily backup time
    bool fullPrint = false;   // print blank and print type
    bool groupScale = false;  // T7BS: each display group's scale mode
    bool headScale = false;   // T9BS: the display head's scale mode
    bool ethernet = true;     // T9BS: the 40-byte communication block
    bool squareRoot = false;  // the 48-byte records' square-root flag, carried
    const tseries::SignalTables* signals = &kT9BSSignals;
};

// The decimals of k in the 56-byte and 50-byte records.
inline constexpr std::size_t kKDecimalsOf56 = 53, kKDecimalsOf50 = 48;

constexpr tseries::PageLayout Layout(const Places& at, bool t7bs, const Options& o) {
    using tseries::kAbsent;
    const int channels = t7bs ? 4 : 16;
    const int entries = t7bs ? 4 : 6;
    const std::size_t groupBytes = t7bs ? 20 : 28;
    const std::size_t kDecimals = at.inputBytes == 56 ? kKDecimalsOf56 : at.inputBytes == 50 ? kKDecimalsOf50 : kAbsent;
    const std::size_t info = at.inputBytes == 56 ? kT7BSWideInfoAt : kT7BSNarrowInfoAt;
    const bool ethernet = !t7bs && o.ethernet;
    return {
        .bias = 1e-5,
        .relays = t7bs ? tseries::RelayCount{.at = info + kRelayCountAt} : tseries::RelayCount{.fixed = 12},
        // The 24-byte system block takes the reference junction from a channel too.
        .system = {.block = {at.system, at.record - at.system}, .channelMode = at.record - at.system == 24},
        .record = {.block = {at.record, 20},
                   .backupHourAt = o.backupTime ? 5 : kAbsent,
                   .timerEvent = t7bs ? kT7BSTimerEvent : 4},
        .display = {.block = {at.display, 4 + groupBytes * static_cast<std::size_t>(entries)},
                    .groupBytes = groupBytes,
                    .groups = entries,
                    .entries = entries,
                    .brightness = tseries::Brightness::kLevel,
                    .scaleMode = o.groupScale,
                    .background = t7bs,
                    .colours = t7bs,
                    .headScaleMode = o.headScale},
        .input = {.records = {at.input, at.inputBytes, channels},
                  .kDecimalsAt = kDecimals,
                  .unitBytes = 10,
                  .tagLimit = 16,
                  .unitLimit = 10,
                  .calibration = {},
                  .kDecimalsFromPrecision = kDecimals != kAbsent,
                  .squareRoot = o.squareRoot,
                  .tables = o.signals},
        .output = {.records = {at.output, 8, static_cast<int>(at.outputs)}, .allRows = at.outputs == 4},
        .alarm = {.records = {at.alarm, 28, channels}},
        .report = {.block = {at.report, t7bs ? 108u : 252u}, .channels = {at.report + 60, 12, channels}},
        .print = {.block = {at.print, 8}, .full = o.fullPrint},
        .comm = tseries::TwoPortComm(at.comm, ethernet),
    };
}

}  // namespace t7bs_t9bs
