#pragma once
// Text ids of the T6BS plug-ins' tables.
#include "tseries_text_ids.h"

namespace t6bs::text {

using tseries::text::kChannel;        // the channel tag prefix
inline constexpr int kShift1 = 5110;  // .. kShift1 + 4
inline constexpr int kAlias = 5116;
inline constexpr int kLoop = 5117;  // the flow loops' prefix
inline constexpr int kNone = 5118;  // no flow channel

// Page captions.
inline constexpr int kCaptionSystem = 6000, kCaptionDisplay = 6001, kCaptionInput = 6002, kCaptionOutput = 6003,
                     kCaptionFlow = 6004, kCaptionRecord = 6005, kCaptionAlarm = 6006, kCaptionReport = 6007,
                     kCaptionPrint = 6008, kCaptionComm = 6009;

}  // namespace t6bs::text
