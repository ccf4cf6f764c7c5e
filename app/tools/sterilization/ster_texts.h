#pragma once
// The texts of the sterilization (F0) report and of its dialog.
#include <string>

#include "text/resource_texts.h"

namespace sterilization {

enum SterTextId : int {
    kTextReportTitle = 2325,  // "灭菌数据曲线"
    kTextTemperature = 2326,  // "温度"
    // What makes the report impossible to draw.
    kTextNoInterval = 3460,
    kTextNoCoefficient = 3461,
    kTextEmptyFRange = 3462,
    kTextEmptyChannelRange = 3463,
    kTextNoChannel = 3464,
    kTextNotANumber = 3465,
};

// The history view's command that opens the dialog.
inline constexpr int kCmdSterilization = 32804;

inline constexpr int kDialogSter = 391;
inline constexpr int kControlFirstTime = 1018;  // "|<-"
inline constexpr int kControlLastTime = 1019;   // "->|"
inline constexpr int kControlStartDate = 1033;
inline constexpr int kControlStartTime = 1034;
inline constexpr int kControlEndDate = 1072;
inline constexpr int kControlEndTime = 1073;
inline constexpr int kControlRange = 1060;
inline constexpr int kControlChannel = 1083;
inline constexpr int kControlTd = 1084;
inline constexpr int kControlZ = 1085;
inline constexpr int kControlTtrip = 1086;
inline constexpr int kControlFLow = 1087;
inline constexpr int kControlFHigh = 1088;
inline constexpr int kControlPrint = 1;   // IDOK
inline constexpr int kControlCancel = 2;  // IDCANCEL
// Labels without a control of their own.
inline constexpr int kLabelRange = 3000;
inline constexpr int kLabelStart = 3001;
inline constexpr int kLabelEnd = 3002;
inline constexpr int kLabelChannel = 3003;
inline constexpr int kLabelTd = 3004;
inline constexpr int kLabelZ = 3005;
inline constexpr int kLabelTtrip = 3006;
inline constexpr int kLabelFRange = 3007;

const app_text::TextTable& SterTexts();

inline std::string SterString(int id) { return app_text::LoadString(id); }
inline std::string SterLabel(int control) { return app_text::DialogText(kDialogSter, control); }

}  // namespace sterilization
