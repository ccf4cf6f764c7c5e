#pragma once
// The five T3HS register layouts and the page layouts of the T3HS and T9HS
// models over them: each page finds its block in the layout's block table by
// the block's first register.
#include <cstddef>
#include <cstdint>
#include <span>

#include "block_places.h"
#include "flow_layout.h"
#include "page_layout.h"
#include "recorder_forms.h"

namespace t3hs {

// The first register of each block: the recorders' blocks, and the flow loops'.
namespace reg {
using namespace tseries::recorder;
inline constexpr uint16_t kFlow = 44400;
}  // namespace reg

// One register layout: its block table (the image ends with its last block)
// and what the blocks whose form differs between layouts hold.
struct RegisterLayout {
    std::span<const tseries::BlockRow> blocks;
    bool backupTime = false;  // the record block's backup hour and minute (3, 4)
    // The 40-byte communication block: a second serial port, Ethernet and a
    // listed time-out (else the 8 bytes of one port).
    bool twoPorts = false;
};

inline constexpr std::size_t kInputBytes = 48, kAlarmBytes = 24, kOutputBytes = 8;

// The input page's model groups: where k keeps its decimals and whether typed
// values are held to the entry limits differ between them; group E knows no
// "Digital" channels.
enum class InputGroup { kA, kB, kC, kD, kE };

// What else tells the models apart on the pages.
struct PageTraits {
    InputGroup group = InputGroup::kA;
    bool groupScaleMode = false;       // display: a scale mode per group
    bool fullPrint = false;            // print: blank and print type
    bool compensationChannel = false;  // system: the cold junction from an input channel
    bool overScaleAsPercent = false;   // flow: the over scale stored as the percent itself
};

// The T3HS signal and channel-type tables (group E has no "Digital" channels).
extern const tseries::SignalTables kSignalTables;

constexpr tseries::PageLayout Layout(const RegisterLayout& registers, const PageTraits& traits) {
    using tseries::kAbsent;
    using Tenths = tseries::InputLayout::Tenths;
    const std::span<const tseries::BlockRow> blocks = registers.blocks;
    const tseries::Block record = tseries::BlockAt(blocks, reg::kRecord);
    // A form its block cannot hold fails to compile.
    if (registers.backupTime && record.bytes < 5) throw "the record block has no backup time";
    const bool ownKDecimals = traits.group == InputGroup::kA || traits.group == InputGroup::kB;
    return {
        .bias = 1e-5,
        .relays = {.fixed = 12},
        .system = tseries::SystemOf(tseries::BlockAt(blocks, reg::kSystem), traits.compensationChannel),
        .record = {.block = record, .backupHourAt = registers.backupTime ? 3u : kAbsent},
        .display = {.block = tseries::BlockAt(blocks, reg::kDisplay),
                    .groupBytes = 28,
                    .groups = 6,
                    .entries = 6,
                    .brightness = tseries::Brightness::kLevel,
                    .scaleMode = traits.groupScaleMode,
                    .headSettings = false},
        .input = {.records = tseries::RecordsAt(blocks, reg::kInput, kInputBytes),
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
        .output = {.records = tseries::RecordsAt(blocks, reg::kOutput, kOutputBytes)},
        .alarm = {.records = tseries::RecordsAt(blocks, reg::kAlarm, kAlarmBytes),
                  .hysteresisAt = 4,
                  .pointsAt = 8,
                  .decimalsAt = kAbsent},
        .report = {.block = tseries::BlockAt(blocks, reg::kReport), .channels = {}},
        .print = {.block = tseries::BlockAt(blocks, reg::kPrint), .full = traits.fullPrint},
        .comm = tseries::TwoPortComm(tseries::BlockAt(blocks, reg::kComm), registers.twoPorts),
        // Groups D and E keep every fraction digit typed into a loop's values.
        .flow = {.loops = tseries::RecordsAt(blocks, reg::kFlow, kLoopBytes),
                 .channelAt = flow::kChannel,
                 .channels = 16,
                 .overScaleAsPercent = traits.overScaleAsPercent,
                 .uncappedDecimals = traits.group == InputGroup::kD || traits.group == InputGroup::kE},
    };
}

// A model's register layout with the page layout over it; groups A to C hold
// typed input values to the entry limits.
struct Form {
    const RegisterLayout* registers = nullptr;
    tseries::PageLayout pages;
    bool entryLimits = false;
};

constexpr Form MakeForm(const RegisterLayout& registers, const PageTraits& traits) {
    return {.registers = &registers,
            .pages = Layout(registers, traits),
            .entryLimits =
                traits.group == InputGroup::kA || traits.group == InputGroup::kB || traits.group == InputGroup::kC};
}

}  // namespace t3hs
