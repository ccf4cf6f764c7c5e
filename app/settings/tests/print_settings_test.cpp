/*
 * Checks the print settings records, whose text fields are fixed GBK arrays while the file and the
 * test strings are UTF-8. Text and SetText convert between the two, so the checks can be written
 * in readable strings. The tests cover the defaults, a save and load compared byte by byte and
 * through Python, the cutting of long texts, the default circle title in another language and null
 * records. The fixture registers the title string before each test, since the circle loader takes
 * its default title from there.
 */
#include "settings/print_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "fresh_settings.h"
#include "platform/codepage.h"
#include "python_ini.h"
#include "settings/settings_files.h"
#include "text/resource_texts.h"

namespace {

// The program's text of the default title's string, as its printouts register it.
constexpr TavericResourceEntry kTitleString[] = {app_text::StringEntry(kCirclePrintTitleString, "圆图曲线打印")};

class PrintSettings : public settings_tests::FreshSettings {
protected:
    void SetUp() override {
        // The base step must stay: it empties the settings folders, and without it a file saved by
        // one test would be read by the next.
        FreshSettings::SetUp();
        ASSERT_TRUE(app_text::RegisterTextTable({"print settings test", kTitleString}));
    }
};

// A language library's table that words the title its own way.
const TavericResourceEntry* TraditionalTitle(int* count) {
    // Static, because the caller receives a pointer to the entries and uses it after this function
    // has returned.
    static constexpr TavericResourceEntry kEntries[] = {app_text::StringEntry(kCirclePrintTitleString, "圓圖曲線列印")};
    *count = 1;
    return kEntries;
}
using settings_tests::ReadSectionWithPython;
using settings_tests::ValueOf;

// Taking the array by reference makes the compiler reject a field of another size, so the length
// passed on is always that of the real field.
std::string Text(const char (&field)[kPrintTextSize]) { return platform::ReadGbkField(field, kPrintTextSize); }

void SetText(char (&field)[kPrintTextSize], const std::string& utf8) {
    platform::WriteGbkField(utf8, field, kPrintTextSize);
}

std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

TEST_F(PrintSettings, MissingFileGivesTheDefaults) {
    _tagCurvePrintInfoSet curve;
    // Filled with 0x5A so that a field the loader leaves alone shows up as garbage; a record of
    // zeros would hide it where the default is 0 or empty.
    std::memset(&curve, 0x5A, sizeof curve);
    LoadCurvePrintInfoSet(&curve);
    EXPECT_EQ(curve.bTitle, 1);
    // The first top flag is the one that starts switched off in the curve record; in the circle
    // record below all of them start on.
    const int top[5] = {0, 1, 1, 1, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(curve.bTop[i], top[i]) << "bTop" << i + 1;
    EXPECT_EQ(curve.bChnl, 1);
    for (int flag : curve.bBottom) EXPECT_EQ(flag, 0);
    EXPECT_EQ(Text(curve.Title), "");
    for (const auto& note : curve.Note) EXPECT_EQ(Text(note), "");
    EXPECT_EQ(curve.LeftMargin, 0);
    EXPECT_EQ(curve.TopMargin, 0);

    _tagCirclePrintInfoSet circle;
    std::memset(&circle, 0x5A, sizeof circle);
    LoadCirclePrintInfoSet(&circle);
    EXPECT_EQ(circle.bTitle, 1);
    for (int flag : circle.bTop) EXPECT_EQ(flag, 1);
    for (int flag : circle.bBottom) EXPECT_EQ(flag, 0);
    EXPECT_EQ(Text(circle.Title), "圆图曲线打印");
    // Compares the stored bytes themselves, because Text decodes the field and so shows the
    // encoding only indirectly.
    EXPECT_EQ(std::string(circle.Title), platform::Utf8ToGbk("圆图曲线打印"));
    for (const auto& note : circle.Note) EXPECT_EQ(Text(note), "");

    for (auto load : {LoadCurvePrintInfo, LoadCirclePrintInfo}) {
        _tagPrintInfo info;
        std::memset(&info, 0x5A, sizeof info);
        load(&info);
        for (const auto& text : info.Info) EXPECT_EQ(Text(text), "");
    }
}

TEST_F(PrintSettings, SettingsReadBackHereAndInPython) {
    _tagCurvePrintInfoSet curve{};
    // Loading first fills the whole record with defaults, so the save below writes a complete
    // record in which a few fields were changed.
    LoadCurvePrintInfoSet(&curve);
    curve.bTop[0] = 1;
    curve.bBottom[11] = 1;
    curve.LeftMargin = 2;
    curve.TopMargin = 3;
    SetText(curve.Title, "灭菌曲线 No.7");
    SetText(curve.Note[2], "操作员: 李");
    SaveCurvePrintInfoSet(&curve);

    _tagCirclePrintInfoSet circle{};
    LoadCirclePrintInfoSet(&circle);
    circle.bTop[6] = 0;
    SetText(circle.Note[11], "备注");
    SaveCirclePrintInfoSet(&circle);

    _tagPrintInfo curveInfo{};
    SetText(curveInfo.Info[0], "第一行");
    SetText(curveInfo.Info[11], "last line");
    SaveCurvePrintInfo(&curveInfo);

    _tagCurvePrintInfoSet curveBack;
    std::memset(&curveBack, 0x5A, sizeof curveBack);
    LoadCurvePrintInfoSet(&curveBack);
    // Compares all bytes of the records, including those after the end of each text. The target
    // was filled with 0x5A, so this holds only if the loader also clears the rest of every text
    // field.
    EXPECT_EQ(std::memcmp(&curveBack, &curve, sizeof curve), 0);
    _tagCirclePrintInfoSet circleBack{};
    LoadCirclePrintInfoSet(&circleBack);
    EXPECT_EQ(std::memcmp(&circleBack, &circle, sizeof circle), 0);
    _tagPrintInfo curveInfoBack{};
    LoadCurvePrintInfo(&curveInfoBack);
    EXPECT_EQ(std::memcmp(&curveInfoBack, &curveInfo, sizeof curveInfo), 0);
    _tagPrintInfo circleInfo{};
    LoadCirclePrintInfo(&circleInfo);
    EXPECT_EQ(Text(circleInfo.Info[0]), "") << "the circle header texts are a section of their own";

    const std::string file = app_settings::ConfigFilePath();
    const settings_tests::IniEntries curveEntries = ReadSectionWithPython(file, "CurvePrintInfoSet");
    // 19 flags come first: the title flag, 5 top flags, the channel flag and 12 bottom flags. Then
    // follow 13 texts, the title and 12 notes, and 2 margins. The positions checked below come
    // from this: bchnl is entry 6 and title is entry 19, counted from 0.
    ASSERT_EQ(curveEntries.size(), 19u + 13 + 2);
    EXPECT_EQ(curveEntries.front().first, "btitle");
    EXPECT_EQ(curveEntries[6].first, "bchnl");
    EXPECT_EQ(curveEntries[19].first, "title");
    EXPECT_EQ(curveEntries.back().first, "topmargin");
    EXPECT_EQ(ValueOf(curveEntries, "title"), "灭菌曲线 No.7");
    // Keys count from 1 while the arrays count from 0, so Note[2] is stored as note3 and
    // bBottom[11] as bbottom12.
    EXPECT_EQ(ValueOf(curveEntries, "note3"), "操作员: 李");
    EXPECT_EQ(ValueOf(curveEntries, "bbottom12"), "1");
    EXPECT_EQ(ValueOf(curveEntries, "leftmargin"), "2");

    const settings_tests::IniEntries circleEntries = ReadSectionWithPython(file, "CirclePrintInfoSet");
    EXPECT_EQ(circleEntries.size(), 20u + 13);
    EXPECT_EQ(ValueOf(circleEntries, "title"), "圆图曲线打印");
    EXPECT_EQ(ValueOf(circleEntries, "btop7"), "0");
    EXPECT_EQ(ValueOf(circleEntries, "note12"), "备注");

    const settings_tests::IniEntries infoEntries = ReadSectionWithPython(file, "CurvePrintInfo");
    EXPECT_EQ(infoEntries.size(), 12u);
    EXPECT_EQ(ValueOf(infoEntries, "info1"), "第一行");
    EXPECT_EQ(ValueOf(infoEntries, "info12"), "last line");
}

// A text field holds 63 GBK bytes and its zero: a longer text from the file is
// cut at a whole character, never past the field.
TEST_F(PrintSettings, LongTextsEndOnAWholeCharacterInsideTheField) {
    struct Case {
        std::string fileText;
        std::string expected;
    };
    const Case cases[] = {
        {Repeat("温", 127), Repeat("温", 31)},
        {"a" + Repeat("度", 126), "a" + Repeat("度", 31)},
        {Repeat("x", 130), Repeat("x", 63)},
        {"短文本", "短文本"},
    };
    for (const Case& c : cases) {
        settings_tests::WriteFile(
            app_settings::ConfigFilePath(),
            "[CurvePrintInfo]\nInfo1=" + c.fileText + "\n[CirclePrintInfoSet]\nNote1=" + c.fileText + "\n");
        // Neighbouring fields are filled, so running past one shows up in the next.
        _tagPrintInfo info;
        std::memset(&info, 0x5A, sizeof info);
        LoadCurvePrintInfo(&info);
        EXPECT_EQ(Text(info.Info[0]), c.expected) << c.fileText;
        // The last byte was 0x5A before the load, so finding zero here shows that the loader wrote
        // the end of the field itself.
        EXPECT_EQ(info.Info[0][kPrintTextSize - 1], '\0');
        // Info2 is not in the file, so its field must be empty; bytes running over from the first
        // field would appear here.
        EXPECT_EQ(Text(info.Info[1]), "");

        _tagCirclePrintInfoSet circle;
        std::memset(&circle, 0x5A, sizeof circle);
        LoadCirclePrintInfoSet(&circle);
        EXPECT_EQ(Text(circle.Note[0]), c.expected) << c.fileText;
        EXPECT_EQ(Text(circle.Title), "圆图曲线打印");
    }
}

// The default title is the title string's text in the language in use; a
// stored title stays as it was stored.
TEST_F(PrintSettings, TheDefaultCircleTitleIsItsStringInTheLanguageInUse) {
    // From here the title string is found in the language table, ahead of the wording the fixture
    // registered.
    app_text::UseLanguageResourceTable(TraditionalTitle);
    _tagCirclePrintInfoSet circle{};
    LoadCirclePrintInfoSet(&circle);
    EXPECT_EQ(Text(circle.Title), "圓圖曲線列印");
    EXPECT_EQ(std::string(circle.Title), platform::Utf8ToGbk("圓圖曲線列印"));
    SetText(circle.Title, "一号炉圆图");
    SaveCirclePrintInfoSet(&circle);
    // The table in use is shared by the whole process, so it is taken out again before later tests
    // run. It also shows that the stored title does not depend on the language it was saved under.
    app_text::UseLanguageResourceTable(nullptr);
    _tagCirclePrintInfoSet stored{};
    LoadCirclePrintInfoSet(&stored);
    EXPECT_EQ(Text(stored.Title), "一号炉圆图");
}

// Savers and loaders both have to accept null and return; the check at the end shows that no saver
// created the file with defaults or empty values.
TEST_F(PrintSettings, NullRecordsWriteNothing) {
    SaveCurvePrintInfoSet(nullptr);
    SaveCirclePrintInfoSet(nullptr);
    SaveCurvePrintInfo(nullptr);
    SaveCirclePrintInfo(nullptr);
    LoadCurvePrintInfoSet(nullptr);
    LoadCirclePrintInfoSet(nullptr);
    LoadCurvePrintInfo(nullptr);
    LoadCirclePrintInfo(nullptr);
    EXPECT_FALSE(std::filesystem::exists(app_settings::ConfigFilePath()));
}

}  // namespace
