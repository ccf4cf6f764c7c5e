#pragma once
// The texts of the statistics of a history file: its dialog (352), the
// captions of its four kinds, its printout and its messages. The range
// messages, "所有通道" and "通道" are the views' (their tables); the printout's
// device and print-time labels and the page number are the printouts'.
#include <string>

#include "text/resource_texts.h"

namespace statistics {

enum StatisticsStringId : int {
    kTextPeak = 2270,        // "峰值"
    kTextValley = 2271,      // "谷值"
    kTextMean = 2272,        // "均值"
    kTextBelowLower = 2273,  // "超下限时间(秒)"
    kTextAboveUpper = 2274,  // "超上限时间(秒)"
    kTextPulseCount = 2275,  // "脉冲个数"
    kTextListTitle = 2324,   // "统计数据列表"
    kTextTempHighest = 2327,
    kTextTempLowest = 2328,
    kTextTempMean = 2329,
    kTextNoRecordInterval = 3170,  // a file without a record interval cannot be sampled
    kTextStopRun = 3171,           // the cancel button while a run goes
};

inline constexpr int kDialogStatistics = 352;
inline constexpr int kMenuStatistics = 32806;  // the history view's command

// Labels that name no control of their own.
inline constexpr int kLabelPeakGroup = 3000;
inline constexpr int kLabelMktGroup = 3001;
inline constexpr int kLabelLimitGroup = 3002;
inline constexpr int kLabelPulseGroup = 3003;
inline constexpr int kLabelStart = 3004;
inline constexpr int kLabelEnd = 3005;
inline constexpr int kLabelChannel = 3006;
inline constexpr int kLabelPulseHigh = 3007;  // beside edit 1122
inline constexpr int kLabelPulseLow = 3008;   // beside edit 1121

const app_text::TextTable& StatisticsTexts();

inline std::string StatString(int id) { return app_text::LoadString(id); }

}  // namespace statistics
