/*
 * Describes the display record as one table and hands it to the shared record reader and writer. A
 * row ties a key to a member and gives the range applied on loading or the decimals used on
 * saving; a group repeats its rows for each element of an array. Loading and saving use the same
 * table, so their keys cannot drift apart. A new setting needs a row at its place in record order,
 * since the groups fix the order of the file.
 */
#include "settings/view_defaults.h"

#include "settings/settings_files.h"
#include "settings/settings_table.h"

namespace {

using Row = app_settings::SettingRow<_tagViewDef>;

// Shared by the Dot rows: a count of 9 loads as 6 and -1 as 0.
constexpr app_settings::IntClamp kDecimals{.low = 0, .high = 6};
// Shared by the main and the auxiliary grids: 0 loads as 1 and 5000 as 3000.
constexpr app_settings::IntClamp kTickCount{.low = 1, .high = 3000};

// The last argument of a Real row names the member that holds its decimals: with MainScaleDot at
// 2, 0.1 is written as "0.10".
constexpr Row kMainScaleRows[] = {
    Row::Int("MainScale-Type", SETTING_MEMBER(MainScaleType)),
    Row::Int("MainScale-Dot", SETTING_MEMBER(MainScaleDot), kDecimals),
    Row::Real("MainScale-Lo", SETTING_MEMBER(MainScaleLo), SETTING_MEMBER(MainScaleDot)),
    Row::Real("MainScale-Hi", SETTING_MEMBER(MainScaleHi), SETTING_MEMBER(MainScaleDot)),
};
// "%d" is the element number from 1 while i counts from 0, so AuxLine[1].Width is
// "AuxLine2-Width". Width has a lower bound alone.
constexpr Row kAuxLineRows[] = {
    Row::Int("AuxLine%d-Enable", SETTING_MEMBER(AuxLine[i].Enable)),
    Row::Int("AuxLine%d-Clr", SETTING_MEMBER(AuxLine[i].Clr)),
    Row::Int("AuxLine%d-Width", SETTING_MEMBER(AuxLine[i].Width), {.low = 1}),
    Row::Int("AuxLine%d-Type", SETTING_MEMBER(AuxLine[i].Type), {.low = 0, .high = 4}),  // the five pen styles
    Row::Int("AuxLine%d-Dot", SETTING_MEMBER(AuxLine[i].Dot), kDecimals),
    Row::Real("AuxLine%d-Val", SETTING_MEMBER(AuxLine[i].Val), SETTING_MEMBER(AuxLine[i].Dot)),
};
// Type is limited to the channel numbers, hence the count less one: 250 loads as 199.
constexpr Row kAuxScaleRows[] = {
    Row::Int("AuxScale%d-Enable", SETTING_MEMBER(AuxScale[i].Enable)),
    Row::Int("AuxScale%d-Type", SETTING_MEMBER(AuxScale[i].Type), {.low = 0, .high = kViewCircleChannelCount - 1}),
    Row::Int("AuxScale%d-Pos", SETTING_MEMBER(AuxScale[i].Pos)),
    Row::Int("AuxScale%d-Dot", SETTING_MEMBER(AuxScale[i].Dot), kDecimals),
    Row::Real("AuxScale%d-Lo", SETTING_MEMBER(AuxScale[i].Lo), SETTING_MEMBER(AuxScale[i].Dot)),
    Row::Real("AuxScale%d-Hi", SETTING_MEMBER(AuxScale[i].Hi), SETTING_MEMBER(AuxScale[i].Dot)),
};
constexpr Row kMainGridRows[] = {
    Row::Int("MainGrid-Type", SETTING_MEMBER(MainGridType)),
    Row::Int("MainGrid-Num", SETTING_MEMBER(MainGridNum), kTickCount),
};
// The spelling "AuxGride" is part of the file format; with another one, entries in existing files
// would no longer be found and would load as defaults.
constexpr Row kAuxGridRows[] = {
    Row::Int("AuxGride%d-Type", SETTING_MEMBER(AuxGride[i].Type)),
    Row::Int("AuxGride%d-Num", SETTING_MEMBER(AuxGride[i].Num), kTickCount),
};
constexpr Row kGridRows[] = {
    Row::Int("XGridsTime", SETTING_MEMBER(XGridsTime), {.low = 1}),
    Row::Int("DisplayGrid", SETTING_MEMBER(DisplayGrid)),
    Row::Int("ClrGrid", SETTING_MEMBER(ClrGrid)),
    Row::Int("ClrBK", SETTING_MEMBER(ClrBK)),
};
constexpr Row kChannelColourRows[] = {
    Row::Int("clrChnl%d", SETTING_MEMBER(clrChnl[i])),
};
// The circle range has no Dot member, so its decimals are fixed at three.
constexpr Row kBarAndCircleRows[] = {
    Row::Int("DisplayBarNumH", SETTING_MEMBER(DisplayBarNumH), {.low = 1, .high = 6}),
    Row::Int("DisplayBarNumV", SETTING_MEMBER(DisplayBarNumV), {.low = 1, .high = 12}),
    Row::Int("CircleGraph-CircleType", SETTING_MEMBER(CircleGraphCircleType)),
    Row::Int("CircleGraph-ScaleType", SETTING_MEMBER(CircleGraphScaleType)),
    Row::Real("CircleGraph-Lo", SETTING_MEMBER(CircleGraphLo), 3),
    Row::Real("CircleGraph-Hi", SETTING_MEMBER(CircleGraphHi), 3),
};
constexpr Row kCircleChannelRows[] = {
    Row::Int("CircleGraph-Chnl%d", SETTING_MEMBER(CircleGraphChnl[i])),
};

// In record order, which is the order of the file.
constexpr app_settings::SettingGroup<_tagViewDef> kGroups[] = {
    {1, kMainScaleRows},
    {kViewAuxLineCount, kAuxLineRows},
    {kViewAuxScaleCount, kAuxScaleRows},
    {1, kMainGridRows},
    {kViewAuxScaleCount, kAuxGridRows},
    {1, kGridRows},
    {kViewChannelColourCount, kChannelColourRows},
    {1, kBarAndCircleRows},
    {kViewCircleChannelCount, kCircleChannelRows},
};

// DefaultViewDef supplies the value of a key that is missing or holds no usable number.
constexpr app_settings::SettingsTable<_tagViewDef> kTable{"ViewDef", kGroups, &DefaultViewDef};

}  // namespace

void LoadViewDefaults(_tagViewDef* def) { app_settings::ReadRecord(app_settings::ViewDefFilePath(), kTable, def); }

// Integers are written as they stand, even out of range; the limits take effect at the next load.
app_settings::SettingsWrite SaveViewDefaults(const _tagViewDef* def) {
    return app_settings::WriteRecord(app_settings::ViewDefFilePath(), kTable, def);
}
