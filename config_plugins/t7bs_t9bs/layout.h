#pragma once
// How the T7BS and T9BS models' pages differ: one page layout per model, its
// places taken from the model's block table, what its form keeps stated in
// the form's row.
#include <cstddef>
#include <span>

#include "page_layout.h"
#include "recorder_forms.h"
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
using tseries::recorder::kRelayCountAt;

// One image form: its block table and what the pages find in its blocks.
struct FormRow {
    std::span<const tseries::BlockRow> blocks{};
    tseries::FormTraits traits{};
    tseries::FileGap fileGap{};
    bool t7bs;  // one card of four inputs, four display groups and the device-information block
};

// What the models' pages have beyond their form.
struct Options {
    bool backupTime = true;   // the record page's daily backup time
    bool fullPrint = false;   // print blank and print type
    bool groupScale = false;  // T7BS: each display group's scale mode
    bool headScale = false;   // T9BS: the display head's scale mode
    bool squareRoot = false;  // the 48-byte records' square-root flag, carried
    const tseries::SignalTables* signals = &kT9BSSignals;
};

constexpr tseries::PageLayout Layout(const FormRow& form, const Options& o) {
    using tseries::kAbsent;
    const bool t7bs = form.t7bs;
    const int channels = t7bs ? 4 : 16;
    tseries::PageLayout layout = tseries::RecorderPlaces(form.blocks, form.traits, channels);
    layout.bias = 1e-5;
    layout.relays = t7bs ? tseries::RelayCount{.at = tseries::BlockAt(form.blocks, tseries::recorder::kDeviceInfo).at +
                                                     kRelayCountAt}
                         : tseries::RelayCount{.fixed = 12};
    layout.record.backupHourAt = o.backupTime ? 5 : kAbsent;
    layout.record.timerEvent = t7bs ? kT7BSTimerEvent : 4;
    tseries::DisplayLayout& display = layout.display;
    display.groupBytes = t7bs ? 20 : 28;
    display.groups = display.entries = t7bs ? 4 : 6;
    display.brightness = tseries::Brightness::kLevel;
    display.scaleMode = o.groupScale;
    display.background = display.colours = t7bs;
    display.headScaleMode = o.headScale;
    tseries::InputLayout& input = layout.input;
    input.unitBytes = 10;
    input.tagLimit = 16;
    input.unitLimit = 10;
    input.squareRoot = o.squareRoot;
    input.tables = o.signals;
    layout.print.full = o.fullPrint;
    return layout;
}

using Pages = tseries::FormPages<FormRow>;
constexpr Pages PagesOf(const FormRow& form, const Options& options) { return {form, Layout(form, options)}; }

}  // namespace t7bs_t9bs
