#pragma once
// The texts of the T3HS flow page and its device dialogs, one table per
// language build, chained to the T-series table; the family's own table
// chains to these.
#include "shared_pages.h"
#include "t3hs_models.h"
#include "text_table.h"
#include "tseries_text_ids.h"

namespace t3hs {

extern const cfg::TextTable kFlowEnglishTexts;
extern const cfg::TextTable kFlowChineseTexts;

// The device dialogs by kind (their captions are CaptionId(kind)); the rows
// the three have alike take their texts from the orifice dialog's.
inline constexpr int kOrificeDialog = tseries::kFamilyPage + 10;
inline constexpr int kVortexFrDialog = kOrificeDialog + 1;
inline constexpr int kVortexMaDialog = kOrificeDialog + 2;

namespace text {
using tseries::text::LabelId;
using tseries::text::ListId;
using tseries::text::MessageId;
// The question before a change of medium rewrites the device's settings.
inline constexpr int kMediumQuestion = MessageId(kFlowPage, 1);
// A dialog's entry longer than its edits take.
inline constexpr int kSixCharacters = MessageId(kOrificeDialog, 1);
// A K-factor no single-precision number holds.
inline constexpr int kNoNumber = MessageId(kOrificeDialog, 3);
// A range end whose decimals the other end cannot share without changing.
inline constexpr int kRangeDecimals = MessageId(kOrificeDialog, 2);
// The pressure sources of water: 0.6 MPa and 1.6 MPa.
inline constexpr int kWaterPressures = ListId(kOrificeDialog, 1);
// The units of the disabled unit boxes, by unit code.
inline constexpr int kUnits = ListId(kOrificeDialog, 1013);
}  // namespace text

}  // namespace t3hs
