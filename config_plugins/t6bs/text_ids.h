#pragma once
// Text ids of the T6BS plug-ins' tables.
namespace t6bs::text {

inline constexpr int kChannel = 5102;  // the channel tag prefix
inline constexpr int kShift1 = 5110;   // .. kShift1 + 4
inline constexpr int kAlias = 5116;

// Page captions.
inline constexpr int kCaptionSystem = 6000, kCaptionDisplay = 6001, kCaptionInput = 6002, kCaptionOutput = 6003,
                     kCaptionFlow = 6004, kCaptionRecord = 6005, kCaptionAlarm = 6006, kCaptionReport = 6007,
                     kCaptionPrint = 6008, kCaptionComm = 6009;

}  // namespace t6bs::text
