#pragma once
// Text ids of the T7BS and T9BS plug-ins' own texts (the rest are the
// T-series table's, tseries_text_ids.h).
#include "tseries_text_ids.h"

namespace t7bs_t9bs::text {

// The about page's slot texts ("%d;" of the channels, then the card) and the
// word after the relay count.
inline constexpr int kSlotChannels = 5115;
inline constexpr int kAnalogInput = 5105;
inline constexpr int kAnalogOutput = 5103;
inline constexpr int kRelayUnit = 5109;

// The input page's factor label: frequency, or pulses for the pulse signal.
inline constexpr int kFrequencyFactor = tseries::text::LabelId(tseries::kInputPage, 5109);
inline constexpr int kPulseFactor = tseries::text::LabelId(tseries::kInputPage, 5110);

}  // namespace t7bs_t9bs::text
