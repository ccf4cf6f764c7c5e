/*
 * Checks the display defaults from three sides: entries written by hand and loaded, records saved
 * and loaded again, and saved files read by Python's configparser. Loads go through a helper that
 * first fills the record with a junk byte, so a member the loader skips shows up as a difference.
 * Round trips are compared byte by byte, which is why their test records hold just values that the
 * file's decimals and single precision can carry.
 */
#include "settings/view_defaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "decimal_comma_locale.h"
#include "fresh_settings.h"
#include "platform/folders.h"
#include "python_ini.h"
#include "settings/settings_files.h"

namespace {

using ViewDefaults = settings_tests::FreshSettings;
using settings_tests::ReadSectionWithPython;
using settings_tests::ValueOf;

// Replaces the whole file, so a case sees its own entries alone and the other keys take their
// defaults.
void WriteViewDef(const std::string& entries) {
    settings_tests::WriteFile(app_settings::ViewDefFilePath(), "[ViewDef]\n" + entries);
}

// Returns what the loader makes of the file as it stands at this moment.
_tagViewDef Loaded() {
    _tagViewDef def;
    std::memset(&def, 0x5A, sizeof def);  // every member must be filled
    LoadViewDefaults(&def);
    return def;
}

// Stricter than comparing members: padding counts too, if the record has any, and 0.0 differs from
// -0.0.
bool SameBytes(const _tagViewDef& a, const _tagViewDef& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// With no file present each key is missing, so the whole record must equal DefaultViewDef(). The
// single values below pin those defaults themselves, which the comparison alone would let drift.
TEST_F(ViewDefaults, MissingFileGivesTheDefaults) {
    const _tagViewDef def = Loaded();
    EXPECT_TRUE(SameBytes(def, DefaultViewDef()));
    EXPECT_EQ(def.clrChnl[0], 0xFF);
    EXPECT_EQ(def.AuxScale[2].Type, 2);
    EXPECT_EQ(def.AuxLine[7].Clr, 0x80FF);
    EXPECT_EQ(def.MainScaleDot, 2);
    EXPECT_EQ(def.MainScaleHi, 100.0);
    EXPECT_EQ(def.XGridsTime, 80);
    EXPECT_EQ(def.ClrGrid, 0x404000);
}

// One line for the file, the member it should land in and the value expected there after loading.
struct IntCase {
    const char* entry;
    std::function<int(const _tagViewDef&)> field;
    int expected;
};

TEST_F(ViewDefaults, ValuesThatWouldBreakAChartAreBroughtIntoRange) {
    // Keys count from 1 and array indexes from 0, so "AuxLine2-Width" is read back from
    // AuxLine[1]. Values on a bound must pass unchanged (3000 stays 3000) and values beyond it
    // move to the nearest bound (5000 becomes 3000, -1 becomes 0 or 1). The last case is about
    // spelling: a lower-case key finds the same member.
    const IntCase cases[] = {
        {"DisplayBarNumH=9", [](const _tagViewDef& d) { return d.DisplayBarNumH; }, 6},
        {"DisplayBarNumV=0", [](const _tagViewDef& d) { return d.DisplayBarNumV; }, 1},
        {"DisplayBarNumV=12", [](const _tagViewDef& d) { return d.DisplayBarNumV; }, 12},
        {"AuxLine2-Width=-3", [](const _tagViewDef& d) { return d.AuxLine[1].Width; }, 1},
        {"AuxLine2-Width=0", [](const _tagViewDef& d) { return d.AuxLine[1].Width; }, 1},
        {"AuxLine2-Width=7", [](const _tagViewDef& d) { return d.AuxLine[1].Width; }, 7},
        {"MainGrid-Num=0", [](const _tagViewDef& d) { return d.MainGridNum; }, 1},
        {"MainGrid-Num=5000", [](const _tagViewDef& d) { return d.MainGridNum; }, 3000},
        {"MainGrid-Num=3000", [](const _tagViewDef& d) { return d.MainGridNum; }, 3000},
        {"AuxGride3-Num=-1", [](const _tagViewDef& d) { return d.AuxGride[2].Num; }, 1},
        {"AuxGride4-Num=99999", [](const _tagViewDef& d) { return d.AuxGride[3].Num; }, 3000},
        {"XGridsTime=0", [](const _tagViewDef& d) { return d.XGridsTime; }, 1},
        {"XGridsTime=-40", [](const _tagViewDef& d) { return d.XGridsTime; }, 1},
        {"AuxLine1-Type=7", [](const _tagViewDef& d) { return d.AuxLine[0].Type; }, 4},
        {"AuxLine8-Type=-1", [](const _tagViewDef& d) { return d.AuxLine[7].Type; }, 0},
        {"AuxScale4-Type=250", [](const _tagViewDef& d) { return d.AuxScale[3].Type; }, 199},
        {"AuxScale1-Type=-5", [](const _tagViewDef& d) { return d.AuxScale[0].Type; }, 0},
        {"MainScale-Dot=9", [](const _tagViewDef& d) { return d.MainScaleDot; }, 6},
        {"MainScale-Dot=-1", [](const _tagViewDef& d) { return d.MainScaleDot; }, 0},
        {"AuxLine5-Dot=-2", [](const _tagViewDef& d) { return d.AuxLine[4].Dot; }, 0},
        {"AuxScale1-Dot=12", [](const _tagViewDef& d) { return d.AuxScale[0].Dot; }, 6},
        {"auxscale1-dot=5", [](const _tagViewDef& d) { return d.AuxScale[0].Dot; }, 5},
    };
    for (const IntCase& c : cases) {
        WriteViewDef(std::string(c.entry) + "\n");
        EXPECT_EQ(c.field(Loaded()), c.expected) << c.entry;
    }
}

// Like IntCase for reals; expected is the rounded single precision value held in a double, so the
// comparison can be exact.
struct RealCase {
    const char* entry;
    std::function<double(const _tagViewDef&)> field;
    double expected;
};

TEST_F(ViewDefaults, RealsAreDecimalTextsKeptAtSinglePrecision) {
    // 0.1 comes back as the nearest float. Reading stops where the number ends, so "-2.5e1xyz"
    // gives -25. A text with no finite number at its start, or one too large for a float such as
    // 1e39, leaves the default 100. In the last case the cut falls before the 1, and the negative
    // zero left over compares equal to 0.0.
    const RealCase cases[] = {
        {"MainScale-Lo=0.1", [](const _tagViewDef& d) { return d.MainScaleLo; }, 0.100000001490116119384765625},
        {"MainScale-Hi=-2.5e1xyz", [](const _tagViewDef& d) { return d.MainScaleHi; }, -25.0},
        {"MainScale-Hi=+7", [](const _tagViewDef& d) { return d.MainScaleHi; }, 7.0},
        {"MainScale-Hi=abc", [](const _tagViewDef& d) { return d.MainScaleHi; }, 100.0},
        {"MainScale-Hi=", [](const _tagViewDef& d) { return d.MainScaleHi; }, 100.0},
        {"MainScale-Hi=1e39", [](const _tagViewDef& d) { return d.MainScaleHi; }, 100.0},
        {"MainScale-Hi=inf", [](const _tagViewDef& d) { return d.MainScaleHi; }, 100.0},
        {"MainScale-Hi=--3", [](const _tagViewDef& d) { return d.MainScaleHi; }, 100.0},
        {"AuxLine3-Val=1.23456", [](const _tagViewDef& d) { return d.AuxLine[2].Val; }, double(1.23456f)},
        {"AuxScale2-Hi=3e38", [](const _tagViewDef& d) { return d.AuxScale[1].Hi; }, double(3e38f)},
        // Only the first 20 characters of the text count.
        {"CircleGraph-Hi=12345678901234567890999", [](const _tagViewDef& d) { return d.CircleGraphHi; },
         double(12345678901234567890.0f)},
        {"CircleGraph-Lo=-0.00000000000000000001", [](const _tagViewDef& d) { return d.CircleGraphLo; }, 0.0},
    };
    for (const RealCase& c : cases) {
        WriteViewDef(std::string(c.entry) + "\n");
        EXPECT_EQ(c.field(Loaded()), c.expected) << c.entry;
    }
}

// A record whose every value survives the file: reals representable at single
// precision and written with enough decimals.
_tagViewDef ChangedRecord() {
    // Starting from the defaults gives a definite value to any member not set below.
    _tagViewDef def = DefaultViewDef();
    def.MainScaleType = 2;
    def.MainScaleDot = 3;
    def.MainScaleLo = -0.5;
    def.MainScaleHi = 1250.125;
    for (int i = 0; i < kViewAuxLineCount; ++i) {
        def.AuxLine[i] = {i % 2, 0x010203 * (i + 1), i + 2, i % 5, 2 + i % 5, 0, 0.25 * i - 1};
    }
    // For i = 0 the low end is -10.5 * 0, which is negative zero, so the byte comparison also asks
    // that the sign survive the file.
    for (int i = 0; i < kViewAuxScaleCount; ++i) def.AuxScale[i] = {1, 190 + i, i % 2, 2 + i, -10.5 * i, 200.75 + i};
    def.MainGridType = 1;
    // The upper bound itself, like the 6 for DisplayBarNumH and the lower bound 1 for
    // DisplayBarNumV: loading must leave the edges alone.
    def.MainGridNum = 3000;
    for (int i = 0; i < kViewAuxScaleCount; ++i) def.AuxGride[i] = {1, 1 + i};
    def.XGridsTime = 17;
    def.DisplayGrid = 0;
    def.ClrGrid = 0x123456;
    def.ClrBK = 0xFFFFFF;
    for (int i = 0; i < kViewChannelColourCount; ++i) def.clrChnl[i] = 0x100000 + i;
    def.DisplayBarNumH = 6;
    def.DisplayBarNumV = 1;
    def.CircleGraphCircleType = 1;
    def.CircleGraphScaleType = 1;
    def.CircleGraphLo = -40.125;
    def.CircleGraphHi = 850.5;
    // Every third channel is on, so a channel key that is off by one shows up in the comparison.
    for (int i = 0; i < kViewCircleChannelCount; i += 3) def.CircleGraphChnl[i] = 1;
    return def;
}

TEST_F(ViewDefaults, AFailedSaveIsReportedAndChangesNothing) {
    // A directory of that name fails the write for any user, root included, whom missing write
    // permission would not stop.
    std::filesystem::create_directories(app_settings::ViewDefFilePath());  // a folder where the file belongs
    _tagViewDef def = DefaultViewDef();
    const app_settings::SettingsWrite write = SaveViewDefaults(&def);
    EXPECT_EQ(write.path, app_settings::ViewDefFilePath());
    EXPECT_EQ(write.error, EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory(app_settings::ViewDefFilePath()));
    // A null record is reported as an invalid argument.
    EXPECT_EQ(SaveViewDefaults(nullptr).error, EINVAL);
}

TEST_F(ViewDefaults, SavedSettingsReadBackUnchanged) {
    const _tagViewDef saved = ChangedRecord();
    SaveViewDefaults(&saved);
    // Holds only if writing, reading and the range limits all leave this record as it is.
    EXPECT_TRUE(SameBytes(Loaded(), saved));
}

TEST_F(ViewDefaults, SavedFileReadsInPythonWithTheRecordsDecimals) {
    _tagViewDef def = DefaultViewDef();
    // Neither 0.1 nor 2/3 is exact, and neither needs to be: this test compares the written texts
    // and loads nothing back.
    def.MainScaleLo = 0.1;
    def.AuxLine[2].Dot = 4;
    def.AuxLine[2].Val = 1.23456;
    def.AuxLine[3].Dot = 0;
    def.AuxLine[3].Val = -7.6;
    def.AuxScale[1].Dot = 1;
    def.AuxScale[1].Lo = -5;
    def.CircleGraphLo = 0.1;
    def.CircleGraphHi = 2.0 / 3;
    def.CircleGraphChnl[199] = 1;
    SaveViewDefaults(&def);

    const settings_tests::IniEntries entries = ReadSectionWithPython(app_settings::ViewDefFilePath(), "ViewDef");
    // The terms follow the groups of the settings table: main scale, lines, scales, main grid,
    // auxiliary grids, common grid and colours, channel colours, bar counts, circle graph and its
    // channels, 304 keys together.
    EXPECT_EQ(entries.size(), 4u + 8 * 6 + 4 * 6 + 2 + 4 * 2 + 4 + 8 + 2 + 4 + 200);
    // Ends the test here when nothing was read, since front() and back() need at least one entry.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().first, "mainscale-type");
    EXPECT_EQ(entries.back().first, "circlegraph-chnl200");
    // Reals are rounded to their own Dot: 1.23456 with 4 decimals is "1.2346" and -7.6 with none
    // is "-8". The circle range takes three decimals, so 2/3 is "0.667". Colours are plain decimal
    // numbers: 0x80FF is 33023.
    const std::pair<const char*, const char*> expected[] = {
        {"mainscale-dot", "2"},     {"mainscale-lo", "0.10"},     {"mainscale-hi", "100.00"},
        {"auxline3-val", "1.2346"}, {"auxline4-val", "-8"},       {"auxline1-clr", "255"},
        {"auxline1-type", "2"},     {"auxscale2-lo", "-5.0"},     {"auxscale2-hi", "100.0"},
        {"auxscale3-type", "2"},    {"maingrid-num", "10"},       {"auxgride4-num", "10"},
        {"xgridstime", "80"},       {"clrgrid", "4210688"},       {"clrchnl8", "33023"},
        {"displaybarnumv", "6"},    {"circlegraph-lo", "0.100"},  {"circlegraph-hi", "0.667"},
        {"circlegraph-chnl1", "0"}, {"circlegraph-chnl200", "1"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(ValueOf(entries, key), value) << key;

    // Each line's and each scale's keys stay together, in record order.
    auto position = [&](const std::string& key) {
        return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; }) -
               entries.begin();
    };
    // Each check compares the last key of one block with the first key of the next.
    EXPECT_LT(position("auxline1-val"), position("auxline2-enable"));
    EXPECT_LT(position("auxline8-val"), position("auxscale1-enable"));
    EXPECT_LT(position("auxscale4-hi"), position("maingrid-type"));
    EXPECT_LT(position("displaybarnumv"), position("circlegraph-circletype"));
}

TEST_F(ViewDefaults, RealsRoundTripUnderADecimalCommaLocale) {
    // Declared first, so it spans the save, the Python read and the load. A writer that followed
    // the locale would put "0,50" in the file, which the text comparisons below would catch.
    const testing_support::DecimalCommaLocale german;
    ASSERT_DECIMAL_COMMA_LOCALE(german);
    _tagViewDef def = DefaultViewDef();
    // These values are exact in binary and fit the decimals they are written with, so the loaded
    // record can equal the saved one.
    def.MainScaleLo = 0.5;
    def.AuxLine[0].Val = -2.25;
    def.AuxScale[3].Hi = 1250.75;
    def.CircleGraphHi = 99.5;
    // The result converts to true on success; the file is not worth reading after a failure.
    ASSERT_TRUE(SaveViewDefaults(&def));
    const settings_tests::IniEntries entries = ReadSectionWithPython(app_settings::ViewDefFilePath(), "ViewDef");
    EXPECT_EQ(ValueOf(entries, "mainscale-lo"), "0.50");
    EXPECT_EQ(ValueOf(entries, "auxline1-val"), "-2.25");
    EXPECT_EQ(ValueOf(entries, "auxscale4-hi"), "1250.75");
    EXPECT_EQ(ValueOf(entries, "circlegraph-hi"), "99.500");
    EXPECT_TRUE(SameBytes(Loaded(), def));
}

TEST_F(ViewDefaults, OutOfRangeDecimalsInTheRecordStillWriteANumber) {
    _tagViewDef def = DefaultViewDef();
    def.MainScaleDot = -4;
    def.MainScaleHi = 12.5;
    def.AuxLine[0].Dot = 40;
    def.AuxLine[0].Val = 0.5;
    SaveViewDefaults(&def);
    const settings_tests::IniEntries entries = ReadSectionWithPython(app_settings::ViewDefFilePath(), "ViewDef");
    // The count itself goes out as it stands, and just its use for formatting is limited to 0 ..
    // 6. So -4 writes 12.5 with no decimals, where the tie rounds to the even 12, and 40 writes
    // 0.5 with six.
    EXPECT_EQ(ValueOf(entries, "mainscale-dot"), "-4");
    EXPECT_EQ(ValueOf(entries, "mainscale-hi"), "12");
    EXPECT_EQ(ValueOf(entries, "auxline1-val"), "0.500000");
}

TEST_F(ViewDefaults, NullRecordTouchesNoFile) {
    LoadViewDefaults(nullptr);
    SaveViewDefaults(nullptr);
    // Opening for reading creates no file, so the failed open shows that neither call made one.
    std::ifstream file(app_settings::ViewDefFilePath());
    EXPECT_FALSE(file.is_open());
}

}  // namespace
