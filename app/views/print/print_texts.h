#pragma once
// The texts of the printouts and of the print-style pages.
#include <string>

#include "settings/print_settings.h"
#include "text/resource_texts.h"

namespace views::print {

enum PrintTextId : int {
    kTextCurveTitle = 2215,                      // "历史曲线打印"
    kTextCircleTitle = kCirclePrintTitleString,  // "圆图曲线打印", the circle settings' default title
    kTextListTitle = 2217,                       // "历史数据列表"
    kTextPrintTime = 2219,
    kTextPrintChannels = 2220,
    kTextDeviceName = 2221,
    kTextStartTime = 2222,
    kTextEndTime = 2223,
    kTextRecordInterval = 2224,
    kTextSeconds = 2225,    // "%d 秒"
    kTextDataCount = 2228,  // "数据数量: %d"
    kTextTimeRange = 2251,  // "时间范围", the range line of the reports
    kTextTooManyChannels = 2364,
};

// The print-style dialog and its two pages, and their controls.
inline constexpr int kDialogPrintInfo = 332;  // the header texts asked for before printing
inline constexpr int kDialogPrintStyle = 360;
inline constexpr int kDialogPrintPreview = 361;  // the preview window
inline constexpr int kDialogPreviewBar = 30723;  // the preview window's toolbar
inline constexpr int kControlPreviewClose = 58112;
inline constexpr int kControlPreviewPage = 58113;
inline constexpr int kControlPreviewNext = 58114;
inline constexpr int kControlPreviewPrevious = 58115;
inline constexpr int kControlPreviewPrint = 58116;
inline constexpr int kControlPreviewZoomIn = 58117;
inline constexpr int kControlPreviewZoomOut = 58118;
// Buttons of the toolbar without an id of their own.
inline constexpr int kControlPreviewFirst = 3000;
inline constexpr int kControlPreviewLast = 3001;
inline constexpr int kControlPreviewFitWidth = 3002;
inline constexpr int kControlPreviewFitPage = 3003;
inline constexpr int kDialogCurvePrint = 424;
inline constexpr int kDialogCirclePrint = 427;
inline constexpr int kControlCaption = 0;
inline constexpr int kControlOk = 1;
inline constexpr int kControlCancel = 2;
inline constexpr int kControlTitleCheck = 1151;
inline constexpr int kControlFirstItemCheck = 1152;  // the header items, one id after another
inline constexpr int kControlChannelLegend = 1157;
inline constexpr int kControlNoteCheck = 1158;  // note i at 1158 + i
inline constexpr int kControlLeftMargin = 1170;
inline constexpr int kControlTopMargin = 1171;
inline constexpr int kControlCircleEndTime = 1174;
inline constexpr int kControlCircleDataCount = 1175;
inline constexpr int kControlNotesCaption = 1180;
inline constexpr int kControlSampleAlias = 1182;    // the device of the pages' sample printouts
inline constexpr int kControlFirstInfoEdit = 1035;  // note 1
inline constexpr int kControlLaterInfoEdits =
    1073;  // note i + 1 at 1073 + i for i >= 1  // the warning when a page could not be written

const app_text::TextTable& PrintTexts();

inline std::string PrintText(int id) { return app_text::LoadString(id); }
inline std::string PrintDialogText(int dialog, int control) { return app_text::DialogText(dialog, control); }

}  // namespace views::print
