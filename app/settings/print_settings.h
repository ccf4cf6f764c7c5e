#pragma once
// The print settings of the curve and circle charts in Config.ini. Texts are
// 64-byte GBK fields; a longer text in the file is cut at a whole character so
// that the field always ends with a zero byte.
// Every reader does nothing when given a null record; a writer then fails
// with EINVAL.

#include "settings/settings_write.h"

inline constexpr int kPrintTextSize = 64;
inline constexpr int kPrintNoteCount = 12;

// [CurvePrintInfoSet]. bTop[i] is the key bTop<i+1>, likewise bBottom and Note.
struct _tagCurvePrintInfoSet {
    int bTitle;
    int bTop[5];
    int bChnl;
    int bBottom[12];
    char Title[kPrintTextSize];
    char Note[kPrintNoteCount][kPrintTextSize];
    int LeftMargin;  // whole centimetres
    int TopMargin;   // whole centimetres
};

// [CirclePrintInfoSet], indexed as the curve settings; no margins.
struct _tagCirclePrintInfoSet {
    int bTitle;
    int bTop[7];
    int bBottom[12];
    char Title[kPrintTextSize];
    char Note[kPrintNoteCount][kPrintTextSize];
};

// [CurvePrintInfo] and [CirclePrintInfo]: the twelve header texts, Info[i] is
// the key Info<i+1>.
struct _tagPrintInfo {
    char Info[kPrintNoteCount][kPrintTextSize];
};

void LoadCurvePrintInfoSet(_tagCurvePrintInfoSet* set);
app_settings::SettingsWrite SaveCurvePrintInfoSet(const _tagCurvePrintInfoSet* set);

void LoadCurvePrintInfo(_tagPrintInfo* info);
app_settings::SettingsWrite SaveCurvePrintInfo(const _tagPrintInfo* info);

void LoadCirclePrintInfo(_tagPrintInfo* info);
app_settings::SettingsWrite SaveCirclePrintInfo(const _tagPrintInfo* info);

// The string whose text is the circle printout's default title ("圆图曲线打印"
// in the program's own table; a language library words it its own way).
inline constexpr int kCirclePrintTitleString = 2216;

// The default title is the text of kCirclePrintTitleString in the language in use.
void LoadCirclePrintInfoSet(_tagCirclePrintInfoSet* set);
app_settings::SettingsWrite SaveCirclePrintInfoSet(const _tagCirclePrintInfoSet* set);
