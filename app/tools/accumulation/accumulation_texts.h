#pragma once
// The texts of the accumulation report document: its form (368) and its
// messages. The report type names are the open dialog preview's (2289..2292),
// the range messages the views' dialogs' (2230..2232), "文件打开失败" the
// history document's (2100) and "Excel导出完成！" the history export's (2236).
#include <string>

#include "text/resource_texts.h"

namespace accumulation {

enum AccumulationTextId : int {
    kTextHour = 2293,           // "%d点"
    kTextHourPair = 2294,       // "%d点-%d点"
    kTextDateColumn = 2295,     // "日期"
    kTextChannel = 2297,        // "通道%d"
    kTextTotal = 2298,          // "合计"
    kTextTooManyMonths = 3190,  // "%d" the most month columns
    kTextExportFailed = 3191,   // written before the writer's reason
    kTextSaveFilter = 3192,
    kTextExporting = 3193,
    kTextUntitled = 3194,  // the workbook's name when the alias gives none
};

inline constexpr int kDialogReport = 368;

// Controls of the form.
inline constexpr int kListReport = 1177;
inline constexpr int kCheckActive = 1178;
inline constexpr int kCheckReactive = 1179;
inline constexpr int kCheckApparent = 1180;
inline constexpr int kCheckNone = 1181;
inline constexpr int kEditAlias = 1182;
inline constexpr int kEditSettlement = 1183;
inline constexpr int kEditType = 1184;
inline constexpr int kStaticRange = 1100;
inline constexpr int kPickStartDate = 1033;
inline constexpr int kPickStartTime = 1034;
inline constexpr int kPickEndDate = 1072;
inline constexpr int kPickEndTime = 1073;
inline constexpr int kButtonFirst = 1107;
inline constexpr int kButtonLast = 1108;
inline constexpr int kButtonStatistics = 1123;
// Labels that name no control of their own.
inline constexpr int kLabelAlias = 3000;
inline constexpr int kLabelSettlement = 3001;
inline constexpr int kLabelType = 3002;
inline constexpr int kLabelRange = 3003;
inline constexpr int kLabelStart = 3004;
inline constexpr int kLabelEnd = 3005;

const app_text::TextTable& AccumulationTexts();

inline std::string AccumulationString(int id) { return app_text::LoadString(id); }

}  // namespace accumulation
