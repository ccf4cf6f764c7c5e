// The factor ("Fr K", "Pulse K") of a frequency or pulse channel: a u32 at 48
// with the typed decimals, at most four, at 52; the stored integer held to
// 1 .. 999999 as the instrument takes it, after fewer decimals where the
// typed ones would make it too large.
#include "input_factor.h"
#include "input_record.h"
#include "page_controls.h"
#include "text_ids.h"

namespace t7bs_t9bs {
namespace {

using tseries::InputPage;

constexpr std::size_t kRecordBytes = 56, kFactorAt = 48, kFactorDecimalsAt = 52;
constexpr int kFactorId = 5059, kFrequencyLabel = 5109, kPulseLabel = 5110, kRow = 11;
constexpr int kFrequencyType = 3, kPulseSignal = 30;
constexpr int64_t kLeast = 1, kMost = 999999;

uint8_t ByteOf(const InputPage& p, std::size_t offset) {
    return p.image().U8(p.Layout().input.records.Of(p.Channel()) + offset);
}
bool Pulse(const InputPage& p) { return ByteOf(p, tseries::input::kSignalType) == kPulseSignal; }
bool Frequency(const InputPage& p) { return !Pulse(p); }
bool Editable(const InputPage& p) { return p.Editable() && ByteOf(p, tseries::input::kChannelType) == kFrequencyType; }

}  // namespace

std::vector<InputPage::Row> FactorRows(const tseries::PageLayout& layout) {
    if (layout.input.records.bytes != kRecordBytes) return {};
    return {
        {.id = kFrequencyLabel,
         .kind = cfg::ControlKind::Label,
         .text = text::kFrequencyFactor,
         .row = kRow,
         .visible = Frequency},
        {.id = kPulseLabel, .kind = cfg::ControlKind::Label, .text = text::kPulseFactor, .row = kRow, .visible = Pulse},
        {.id = kFactorId,
         .kind = cfg::ControlKind::NumEdit,
         .row = kRow,
         .column = 1,
         .field = tseries::TypedNumber(cfg::Stored::U32, kFactorAt, kFactorDecimalsAt),
         .enabled = Editable,
         .hold = cfg::HeldTo<InputPage, kLeast, kMost>},
    };
}

}  // namespace t7bs_t9bs
