/*
 * Loads and saves the print settings of the curve and circle charts through tables of keys. Single
 * keys and numbered runs sit in separate groups, because a group's count repeats all of its rows.
 * ReadRecord calls a table's default function on each load and then reads the keys over the
 * result; WriteRecord stores the keys in group order. The header texts of both charts share one
 * set of rows under two section names.
 */
#include "settings/print_settings.h"

#include <algorithm>

#include "platform/codepage.h"
#include "settings/settings_files.h"
#include "settings/settings_table.h"
#include "text/resource_texts.h"

namespace {

using app_settings::ConfigFilePath;
using app_settings::ReadRecord;
using app_settings::SettingGroup;
using app_settings::SettingsTable;
using app_settings::WriteRecord;
using CurveRow = app_settings::SettingRow<_tagCurvePrintInfoSet>;
using CircleRow = app_settings::SettingRow<_tagCirclePrintInfoSet>;
using InfoRow = app_settings::SettingRow<_tagPrintInfo>;

// [CurvePrintInfoSet]
_tagCurvePrintInfoSet CurveDefaults() {
    // Value-initialization zeroes the record, so the bottom lines start off, the texts empty and
    // the margins at 0; only what differs is set below.
    _tagCurvePrintInfoSet set{};
    set.bTitle = 1;
    // Of the curve's top lines only the first starts switched off.
    std::fill(std::begin(set.bTop) + 1, std::end(set.bTop), 1);
    // At this point bTop holds 0, 1, 1, 1, 1, which are the defaults of bTop1 to bTop5.
    set.bChnl = 1;
    return set;
}
constexpr CurveRow kCurveTitleRows[] = {CurveRow::Int("bTitle", SETTING_MEMBER(bTitle))};
// The i in the member expression is the index parameter of the accessor that the macro builds;
// index 0 pairs bTop[0] with the key "bTop1".
constexpr CurveRow kCurveTopRows[] = {CurveRow::Int("bTop%d", SETTING_MEMBER(bTop[i]))};
constexpr CurveRow kCurveChannelRows[] = {CurveRow::Int("bChnl", SETTING_MEMBER(bChnl))};
constexpr CurveRow kCurveBottomRows[] = {CurveRow::Int("bBottom%d", SETTING_MEMBER(bBottom[i]))};
constexpr CurveRow kCurveTextRows[] = {CurveRow::Field("Title", SETTING_FIELD(Title))};
constexpr CurveRow kCurveNoteRows[] = {CurveRow::Field("Note%d", SETTING_FIELD(Note[i]))};
// No range is given, so a negative margin in the file reaches the record unchanged.
constexpr CurveRow kCurveMarginRows[] = {
    CurveRow::Int("LeftMargin", SETTING_MEMBER(LeftMargin)),
    CurveRow::Int("TopMargin", SETTING_MEMBER(TopMargin)),
};
// Each count must not exceed the length of the array its rows index, since the accessors do not
// check i: 5 for bTop, 12 for bBottom. Group order is file order, so bTop1 to bTop5 all come
// before bChnl.
constexpr SettingGroup<_tagCurvePrintInfoSet> kCurveGroups[] = {
    {1, kCurveTitleRows},   {5, kCurveTopRows},  {1, kCurveChannelRows},
    {12, kCurveBottomRows}, {1, kCurveTextRows}, {kPrintNoteCount, kCurveNoteRows},
    {1, kCurveMarginRows},
};
constexpr SettingsTable<_tagCurvePrintInfoSet> kCurveTable{"CurvePrintInfoSet", kCurveGroups, &CurveDefaults};

// [CirclePrintInfoSet]
_tagCirclePrintInfoSet CircleDefaults() {
    _tagCirclePrintInfoSet set{};
    set.bTitle = 1;
    std::fill(std::begin(set.bTop), std::end(set.bTop), 1);
    // Done inside the default function, so the text is fetched at each load and not at program
    // start. It must fit the field as GBK; the size passed is that of Title.
    platform::WriteGbkField(app_text::LoadString(kCirclePrintTitleString), set.Title, kPrintTextSize);
    return set;
}
constexpr CircleRow kCircleTitleRows[] = {CircleRow::Int("bTitle", SETTING_MEMBER(bTitle))};
constexpr CircleRow kCircleTopRows[] = {CircleRow::Int("bTop%d", SETTING_MEMBER(bTop[i]))};
constexpr CircleRow kCircleBottomRows[] = {CircleRow::Int("bBottom%d", SETTING_MEMBER(bBottom[i]))};
constexpr CircleRow kCircleTextRows[] = {CircleRow::Field("Title", SETTING_FIELD(Title))};
constexpr CircleRow kCircleNoteRows[] = {CircleRow::Field("Note%d", SETTING_FIELD(Note[i]))};
// The circle record has seven top lines where the curve has five, so the two tables cannot share
// their groups.
constexpr SettingGroup<_tagCirclePrintInfoSet> kCircleGroups[] = {
    {1, kCircleTitleRows},
    {7, kCircleTopRows},
    {12, kCircleBottomRows},
    {1, kCircleTextRows},
    {kPrintNoteCount, kCircleNoteRows},
};
constexpr SettingsTable<_tagCirclePrintInfoSet> kCircleTable{"CirclePrintInfoSet", kCircleGroups, &CircleDefaults};

// [CurvePrintInfo] and [CirclePrintInfo]: one layout in two sections.
_tagPrintInfo InfoDefaults() { return {}; }
constexpr InfoRow kInfoRows[] = {InfoRow::Field("Info%d", SETTING_FIELD(Info[i]))};
constexpr SettingGroup<_tagPrintInfo> kInfoGroups[] = {{kPrintNoteCount, kInfoRows}};
// The two tables differ only in the section name, which keeps the curve's texts apart from the
// circle's. A change to kInfoRows affects both sections.
constexpr SettingsTable<_tagPrintInfo> kCurveInfoTable{"CurvePrintInfo", kInfoGroups, &InfoDefaults};
constexpr SettingsTable<_tagPrintInfo> kCircleInfoTable{"CirclePrintInfo", kInfoGroups, &InfoDefaults};

}  // namespace

void LoadCurvePrintInfoSet(_tagCurvePrintInfoSet* set) { ReadRecord(ConfigFilePath(), kCurveTable, set); }
app_settings::SettingsWrite SaveCurvePrintInfoSet(const _tagCurvePrintInfoSet* set) {
    return WriteRecord(ConfigFilePath(), kCurveTable, set);
}

void LoadCurvePrintInfo(_tagPrintInfo* info) { ReadRecord(ConfigFilePath(), kCurveInfoTable, info); }
app_settings::SettingsWrite SaveCurvePrintInfo(const _tagPrintInfo* info) {
    return WriteRecord(ConfigFilePath(), kCurveInfoTable, info);
}

void LoadCirclePrintInfo(_tagPrintInfo* info) { ReadRecord(ConfigFilePath(), kCircleInfoTable, info); }
app_settings::SettingsWrite SaveCirclePrintInfo(const _tagPrintInfo* info) {
    return WriteRecord(ConfigFilePath(), kCircleInfoTable, info);
}

void LoadCirclePrintInfoSet(_tagCirclePrintInfoSet* set) { ReadRecord(ConfigFilePath(), kCircleTable, set); }
app_settings::SettingsWrite SaveCirclePrintInfoSet(const _tagCirclePrintInfoSet* set) {
    return WriteRecord(ConfigFilePath(), kCircleTable, set);
}
