#pragma once
// The page layouts of the T3BS models over their image forms: the places of
// a form's blocks come from its block table, what its firmware keeps in them
// is stated in its row; the input page's variant (limits, k's decimals) and
// what only some models show are the model's.
#include <cstddef>
#include <cstdint>
#include <span>

#include "page_layout.h"
#include "recorder_forms.h"
#include "tseries_model.h"

namespace t3bs {

// The description block: 50 texts of 32 bytes.
inline constexpr uint16_t kDescriptionRegister = 44400;
inline constexpr int kDescriptionTexts = 50;
inline constexpr std::size_t kDescriptionTextBytes = 32;

inline constexpr int kChannels = 16;

// One image form: its block table and what the form's firmware keeps.
struct Form {
    std::span<const tseries::BlockRow> blocks{};
    tseries::FormTraits traits{};
    tseries::FileGap fileGap{};
    uint16_t commitRegister;
    double bias;                   // how far every page's numbers move from zero
    bool calibration = false;      // the calibration records of block 48000
    bool terminatedTexts = false;  // each description text keeps a terminator in its 32 bytes
    tseries::FrameForm frames = tseries::kLongFrames;
};

// The input page's variants: A limits what is typed and keeps k's decimals
// in the 50-byte record (on the forms that hold them, and only there); B
// limits, with k in the precision's decimals; C limits nothing and carries
// the square-root flag.
enum class InputVariant { kA, kB, kC };

// What a model shows beyond its form.
struct Shows {
    InputVariant input;
    bool fullPrint = false;  // print blank and print type
    bool scaleMode = true;   // the display groups' scale mode
    bool backupTime = true;  // the record's backup hour and minute
    bool digital = true;     // the "Digital" channel type
};

constexpr tseries::PageLayout Layout(const Form& form, const Shows& shows) {
    using tseries::kAbsent;
    using tseries::Records;
    using tseries::RecordsAt;
    namespace reg = tseries::recorder;
    constexpr std::size_t kCalibrationBytes = 46;
    const bool variantA = shows.input == InputVariant::kA;
    if (variantA != (form.traits.kDecimalsAt != kAbsent))
        throw "variant A keeps k's decimals, and only its forms hold them";
    tseries::PageLayout layout = tseries::RecorderPlaces(form.blocks, form.traits, kChannels);
    layout.bias = form.bias;
    layout.relays = {.at = tseries::BlockAt(form.blocks, reg::kDeviceInfo).at + reg::kRelayCountAt};
    layout.record.backupHourAt = shows.backupTime ? 5 : kAbsent;
    layout.display.groupBytes = 28;
    layout.display.groups = layout.display.entries = 6;
    layout.display.brightness = tseries::Brightness::kLevel;
    layout.display.scaleMode = shows.scaleMode;
    tseries::InputLayout& input = layout.input;
    input.unitBytes = 10;
    input.tagLimit = variantA ? 15 : 16;
    input.unitLimit = variantA ? 9 : 10;
    input.digital = shows.digital;
    input.calibration = form.calibration ? RecordsAt(form.blocks, reg::kCalibration, kCalibrationBytes) : Records{};
    input.squareRoot = shows.input == InputVariant::kC;
    // Variant A's numbers are the new generation's also where the other pages' are not.
    input.bias = variantA ? 1e-8 : 0.0;
    layout.print.full = shows.fullPrint;
    layout.description = {.texts = RecordsAt(form.blocks, kDescriptionRegister, kDescriptionTextBytes),
                          .limit = form.terminatedTexts ? kDescriptionTextBytes - 1 : kDescriptionTextBytes};
    if (layout.description.texts.count != kDescriptionTexts) throw "the description block holds another count of texts";
    return layout;
}

using Pages = tseries::FormPages<Form>;
constexpr Pages PagesOf(const Form& form, const Shows& shows) { return {form, Layout(form, shows)}; }

}  // namespace t3bs
