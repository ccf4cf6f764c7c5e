#pragma once
// Where the five T3HS register layouts keep their blocks (offsets into the
// image), and the page layouts of the T3HS and T9HS models over them.
#include <cstddef>
#include <cstdint>

#include "flow_layout.h"
#include "page_layout.h"

namespace t3hs {

// The blocks of one register layout.
struct Places {
    std::size_t system, systemBytes, record, recordBytes, input, output;
    int outputs;
    std::size_t alarm, display, report, print, comm, commBytes;
    std::size_t flow;
};

inline constexpr Places kAtL1{24, 24, 48, 6, 54, 822, 8, 886, 1270, 1444, 1644, 1652, 40, 1692};
inline constexpr Places kAtL2{24, 20, 44, 6, 50, 818, 8, 882, 1266, 1440, 1640, 1648, 40, 1688};
inline constexpr Places kAtL3{24, 20, 44, 6, 50, 818, 8, 882, 1266, 1440, 1640, 1652, 40, 1692};
inline constexpr Places kAtL4{24, 20, 44, 6, 50, 818, 4, 850, 1234, 1408, 1608, 1616, 8, 1624};
inline constexpr Places kAtL5{24, 20, 44, 4, 48, 816, 4, 848, 1232, 1404, 1604, 1612, 8, 1620};

inline constexpr int kChannels = 16;
inline constexpr std::size_t kInputBytes = 48, kAlarmBytes = 24, kDisplayBytes = 172, kReportBytes = 200;

// The input page's model groups: where k keeps its decimals and whether typed
// values are held to the entry limits differ between them; group E knows no
// "Digital" channels.
enum class InputGroup { kA, kB, kC, kD, kE };

// What else tells the models apart on the pages.
struct PageTraits {
    InputGroup group;
    bool groupScaleMode;              // display: a scale mode per group
    bool fullPrint;                   // print: blank and print type
    bool compensationChannel;         // system: the cold junction from an input channel
    bool overScaleAsPercent = false;  // flow: the over scale stored as the percent itself
};

// The T3HS signal and channel-type tables (group E has no "Digital" channels).
extern const tseries::SignalTables kSignalTables;

constexpr tseries::PageLayout Layout(const Places& at, const PageTraits& traits) {
    using tseries::kAbsent;
    using Tenths = tseries::InputLayout::Tenths;
    const bool ownKDecimals = traits.group == InputGroup::kA || traits.group == InputGroup::kB;
    const bool twoPorts = at.commBytes == 40;
    return {
        .bias = 1e-5,
        .relays = {.fixed = 12},
        .system = {.block = {at.system, at.systemBytes},
                   .compensationChannelAt = traits.compensationChannel ? 20u : kAbsent},
        .record = {.block = {at.record, at.recordBytes}, .backupHourAt = at.recordBytes >= 6 ? 3u : kAbsent},
        .display = {.block = {at.display, kDisplayBytes},
                    .groupBytes = 28,
                    .groups = 6,
                    .entries = 6,
                    .brightness = tseries::Brightness::kLevel,
                    .scaleMode = traits.groupScaleMode,
                    .headSettings = false},
        .input = {.records = {at.input, kInputBytes, kChannels},
                  .kDecimalsAt = ownKDecimals ? 33u : kAbsent,
                  .unitBytes = 10,
                  .tagLimit = 16,
                  .unitLimit = 10,
                  .digital = traits.group != InputGroup::kE,
                  .calibration = {},
                  .kDecimalsFromPrecision = true,
                  .tables = &kSignalTables,
                  .disabledAt = kAbsent,
                  .tenths = Tenths::kHidden},
        .output = {.records = {at.output, 8, at.outputs}},
        .alarm = {.records = {at.alarm, kAlarmBytes, kChannels},
                  .hysteresisAt = 4,
                  .pointsAt = 8,
                  .decimalsAt = kAbsent},
        .report = {.block = {at.report, kReportBytes}, .channels = {}},
        .print = {.block = {at.print, 8}, .full = traits.fullPrint},
        .comm = tseries::TwoPortComm(at.comm, twoPorts),
        // Groups D and E keep every fraction digit typed into a loop's values.
        .flow = FlowLoops(at.flow, traits.overScaleAsPercent,
                          traits.group == InputGroup::kD || traits.group == InputGroup::kE),
    };
}

}  // namespace t3hs
