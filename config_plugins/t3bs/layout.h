#pragma once
// The page layouts of the T3BS models over their image forms: where each
// form keeps its blocks, the input page's variant (record, limits, k's
// decimals, the number form) and what only some models show.
#include <cstddef>

#include "page_layout.h"

namespace t3bs {

// The description block: 50 texts of 32 bytes.
inline constexpr uint16_t kDescriptionRegister = 44400;
inline constexpr int kDescriptionTexts = 50;
inline constexpr std::size_t kDescriptionTextBytes = 32;

inline constexpr int kChannels = 16;

// The image offsets of one form's blocks (the system block is at 24 in all).
struct FormPlaces {
    std::size_t systemBytes, record, input, inputBytes, output, outputs, alarm, display, report, print, comm, commBytes,
        deviceInfo, calibration;
};
inline constexpr std::size_t kNone = tseries::kAbsent;
inline constexpr FormPlaces kPlacesA{24, 48, 68, 50, 868, 8, 932, 1380, 1552, 1804, 1812, 40, 3452, 3580};
inline constexpr FormPlaces kPlacesB{20, 44, 64, 50, 864, 8, 928, 1376, 1548, 1800, 1808, 40, 3448, 3576};
inline constexpr FormPlaces kPlacesC{20, 44, 64, 50, 864, 8, 928, 1376, 1548, 1800, 1812, 40, 3452, 3580};
inline constexpr FormPlaces kPlacesD{20, 44, 64, 48, 832, 4, 864, 1312, 1484, 1736, 1744, 40, 3384, kNone};
inline constexpr FormPlaces kPlacesE{20, 44, 64, 48, 832, 8, 896, 1344, 1516, 1768, 1776, 40, 3416, kNone};
inline constexpr FormPlaces kPlacesF{20, 44, 64, 50, 864, 8, 928, 1376, 1548, 1800, 1808, 40, 3448, kNone};
inline constexpr FormPlaces kPlacesG{20, 44, 64, 48, 832, 4, 864, 1312, 1484, 1736, 1744, 8, 3352, kNone};

// The input page's variants: A limits what is typed and keeps k's decimals
// in the 50-byte record; B limits, with k in the precision's decimals; C
// limits nothing and carries the square-root flag.
enum class InputVariant { kA, kB, kC };

// What a model shows beyond its form.
struct Shows {
    InputVariant input;
    bool fullPrint = false;   // print blank and print type
    bool scaleMode = true;    // the display groups' scale mode
    bool backupTime = true;   // the record's backup hour and minute
    bool digital = true;      // the "Digital" channel type
    bool newNumbers = false;  // every page's numbers moved 1e-8 from zero (else 1e-5)
};

constexpr tseries::PageLayout Layout(const FormPlaces& at, const Shows& shows) {
    using tseries::Records;
    const bool variantA = shows.input == InputVariant::kA;
    const bool fullComm = at.commBytes == 40;
    return {
        .bias = shows.newNumbers ? 1e-8 : 1e-5,
        .relays = {.at = at.deviceInfo + 4},
        .system = {.block = {24, at.systemBytes}, .channelMode = at.systemBytes == 24},
        .record = {.block = {at.record, 20}, .backupHourAt = shows.backupTime ? 5 : kNone},
        .display = {.block = {at.display, 172},
                    .groupBytes = 28,
                    .groups = 6,
                    .entries = 6,
                    .brightness = tseries::Brightness::kLevel,
                    .scaleMode = shows.scaleMode},
        .input = {.records = {at.input, at.inputBytes, kChannels},
                  .kDecimalsAt = at.inputBytes == 50 ? 48 : kNone,
                  .unitBytes = 10,
                  .tagLimit = variantA ? 15u : 16u,
                  .unitLimit = variantA ? 9u : 10u,
                  .digital = shows.digital,
                  .calibration = at.calibration != kNone ? Records{at.calibration, 46, kChannels} : Records{},
                  .kDecimalsFromPrecision = variantA,
                  .squareRoot = shows.input == InputVariant::kC,
                  // Variant A's numbers are the new generation's also where the other pages' are not.
                  .bias = variantA ? 1e-8 : 0.0},
        .output = {.records = {at.output, 8, static_cast<int>(at.outputs)}, .allRows = at.outputs == 4},
        .alarm = {.records = {at.alarm, 28, kChannels}},
        .report = {.block = {at.report, 252}, .channels = {at.report + 60, 12, kChannels}},
        .print = {.block = {at.print, 8}, .full = shows.fullPrint},
        .comm = tseries::TwoPortComm(at.comm, fullComm),
    };
}

inline constexpr Shows kNewA{.input = InputVariant::kA, .newNumbers = true};
inline constexpr tseries::PageLayout kLayout556 =
    Layout(kPlacesA, {.input = InputVariant::kA, .fullPrint = true, .newNumbers = true});
inline constexpr tseries::PageLayout kLayout550 =
    Layout(kPlacesB, {.input = InputVariant::kA, .fullPrint = true, .newNumbers = true});
inline constexpr tseries::PageLayout kLayout559 = Layout(kPlacesB, kNewA);
inline constexpr tseries::PageLayout kLayout553 = Layout(kPlacesC, kNewA);
inline constexpr tseries::PageLayout kLayout552 = Layout(kPlacesF, {.input = InputVariant::kA});
inline constexpr tseries::PageLayout kLayout558 = Layout(kPlacesE, {.input = InputVariant::kB});
inline constexpr tseries::PageLayout kLayout555 = Layout(kPlacesE, {.input = InputVariant::kC, .scaleMode = false});
inline constexpr tseries::PageLayout kLayout557 = Layout(kPlacesD, {.input = InputVariant::kC, .scaleMode = false});
// T3BS554, T3BS575 and T3BS578 keep no backup time and know no "Digital" channels.
inline constexpr Shows kOldC{.input = InputVariant::kC, .scaleMode = false, .backupTime = false, .digital = false};
inline constexpr tseries::PageLayout kLayout554 = Layout(kPlacesD, kOldC);
inline constexpr tseries::PageLayout kLayout57x = Layout(kPlacesG, kOldC);

}  // namespace t3bs
