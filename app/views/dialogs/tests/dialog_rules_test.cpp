// The rules of the views' dialogs, without windows.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>

#include "fake_label_analyzer.h"
#include "platform/codepage.h"
#include "views/dialogs/channel_hiding.h"
#include "views/dialogs/circle_settings.h"
#include "views/dialogs/data_filter.h"
#include "views/dialogs/find_rules.h"
#include "views/dialogs/label_rules.h"
#include "views/dialogs/time_range.h"
#include "views/dialogs/view_all_param.h"
#include "views/dialogs/view_defaults_editor.h"

namespace views_dialogs_test {
namespace {

using namespace views::dialogs;

// --- Display defaults -------------------------------------------------------

TEST(ViewDefaultsEditor, RangeEditsStoreBiasedValuesAndTheirDecimals) {
    struct Case {
        int type;
        const char* text;
        double low;
        int dot;
    };
    // The expected values show the rule: a plain number is stored 0.00001 further from zero, so
    // -5.5 becomes -5.50001, and its decimals are counted up to three. A vacuum entry stores only
    // its exponent, without the offset, and the decimals are those of the exponent: 1.0E-3.5 gives
    // -3.5 with one, although the mantissa has one of its own.
    const Case cases[] = {
        {kScaleValue, "12.3456", 12.34561, 3}, {kScaleValue, "-5.5", -5.50001, 1},  {kScaleValue, "7", 7.00001, 0},
        {kScalePercent, "0.25", 0.25001, 2},   {kScaleVacuum, "1.0E-3.5", -3.5, 1}, {kScaleVacuum, "1.0E+12", 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ViewDefaultsEditor editor(DefaultViewDef());
        editor.SetMainScaleType(c.type);
        editor.LeaveMainLow(c.text);
        EXPECT_NEAR(editor.Def().MainScaleLo, c.low, 1e-9);
        EXPECT_EQ(editor.Def().MainScaleDot, c.dot);
        editor.LeaveMainHigh("99.5");  // the high edit keeps the decimals
        EXPECT_EQ(editor.Def().MainScaleDot, c.dot);
    }
}

TEST(ViewDefaultsEditor, SwitchingLinesKeepsTheColourOnThePreviousLine) {
    ViewDefaultsEditor editor(DefaultViewDef());
    editor.SelectLine(2, 0);
    editor.SetLineShown(true);
    editor.SetLineStyle(4);
    editor.LeaveLineValue("42.5");
    editor.SelectLine(5, 0x123456);  // the button showed this colour while line 3 was selected
    EXPECT_EQ(editor.Def().AuxLine[2].Clr, 0x123456);
    EXPECT_EQ(editor.Def().AuxLine[2].Enable, 1);
    EXPECT_EQ(editor.Def().AuxLine[2].Type, 4);
    EXPECT_NEAR(editor.Def().AuxLine[2].Val, 42.50001, 1e-9);
    EXPECT_EQ(editor.SelectedLine(), 5);
    EXPECT_EQ(editor.Line().Clr, kViewDefaultColours[5]);
}

TEST(ViewDefaultsEditor, ScaleEditsWriteTheSelectedScale) {
    ViewDefaultsEditor editor(DefaultViewDef());
    editor.SelectScale(3);
    editor.SetScaleEnabled(true);
    editor.SetScaleChannel(17);
    editor.SetScalePosition(1);
    editor.LeaveScaleLow("-1.23456");
    editor.LeaveScaleHigh("250");
    editor.SetScaleTickMode(1);
    editor.SetScaleTickCount(25);
    const _tagViewAuxScale& scale = editor.Def().AuxScale[3];
    EXPECT_EQ(scale.Enable, 1);
    EXPECT_EQ(scale.Type, 17);
    EXPECT_EQ(scale.Pos, 1);
    // The low edit offsets the value and sets the decimals, capped at three although five were
    // typed. The high edit stores 250 exactly as entered and leaves those decimals alone.
    EXPECT_NEAR(scale.Lo, -1.23457, 1e-9);
    EXPECT_EQ(scale.Dot, 3);
    EXPECT_EQ(scale.Hi, 250);
    EXPECT_EQ(editor.Def().AuxGride[3].Type, 1);
    EXPECT_EQ(editor.Def().AuxGride[3].Num, 25);
    EXPECT_EQ(editor.Def().AuxScale[0].Enable, 0);  // the others stay
}

TEST(ViewDefaultsEditor, OkRefusesValuesOutOfRangeAndChangesNothing) {
    // The largest accepted rows, columns and tick count, so the cases with 7, 13 and 3001 fail by
    // exactly one.
    ViewDefaultsFields good{.xGridsTime = 60, .barRows = 6, .barColumns = 12, .mainTickCount = 3000};
    struct Case {
        const char* name;
        ViewDefaultsFields fields;
        bool manualTicks;
        ViewDefaultsError error;
    };
    // Each case changes one field in a fresh copy of the good set, so the error it reports can
    // come only from that field.
    auto with = [&](auto change) {
        ViewDefaultsFields f = good;
        change(f);
        return f;
    };
    // The tick count matters only in manual mode: 3001 is refused there, while 0 passes in
    // automatic mode.
    const Case cases[] = {
        {"good", good, true, ViewDefaultsError::None},
        {"time grid 0", with([](auto& f) { f.xGridsTime = 0; }), false, ViewDefaultsError::TimeGrid},
        {"rows 0", with([](auto& f) { f.barRows = 0; }), false, ViewDefaultsError::BarRows},
        {"rows 7", with([](auto& f) { f.barRows = 7; }), false, ViewDefaultsError::BarRows},
        {"columns 13", with([](auto& f) { f.barColumns = 13; }), false, ViewDefaultsError::BarColumns},
        {"ticks 3001", with([](auto& f) { f.mainTickCount = 3001; }), true, ViewDefaultsError::MainTicks},
        {"ticks 0 automatic", with([](auto& f) { f.mainTickCount = 0; }), false, ViewDefaultsError::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewDefaultsEditor editor(DefaultViewDef());
        editor.SetMainTickMode(c.manualTicks ? 1 : 0);
        // Taken after the tick mode is set, so that this deliberate change does not count as a
        // difference in the comparison below.
        const _tagViewDef before = editor.Def();
        EXPECT_EQ(editor.Accept(c.fields), c.error);
        if (c.error != ViewDefaultsError::None) {
            // Comparing the whole record byte by byte also catches a change to a field that no
            // case names.
            EXPECT_EQ(std::memcmp(&before, &editor.Def(), sizeof before), 0);
        } else {
            EXPECT_EQ(editor.Def().XGridsTime, c.fields.xGridsTime);
        }
    }
}

TEST(ViewDefaultsEditor, RestoreDefaultsKeepsTheCircleSettings) {
    _tagViewDef def = DefaultViewDef();
    def.XGridsTime = 5;
    def.clrChnl[3] = 0x111111;
    def.AuxLine[7].Enable = 1;
    def.CircleGraphCircleType = 1;
    def.CircleGraphChnl[9] = 1;
    ViewDefaultsEditor editor(def);
    editor.SelectLine(7, 0x222222);
    editor.RestoreDefaults();
    // The expected record is the defaults plus just the two circle fields, so the time grid, the
    // channel colour and the auxiliary lines must all be back at their defaults.
    _tagViewDef expected = DefaultViewDef();
    expected.CircleGraphCircleType = 1;
    expected.CircleGraphChnl[9] = 1;
    EXPECT_EQ(std::memcmp(&expected, &editor.Def(), sizeof expected), 0);
}

TEST(DataFilter, StepsBelowOneBecomeOne) {
    // A step of 0 or below is shown as 1 but is itself invalid, so showing and validating are
    // checked separately for the same input.
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1}, {1, 1}, {30, 30}};
    for (auto [step, shown] : cases) {
        EXPECT_EQ(ShownFilterStep(step), shown);
        EXPECT_EQ(IsValidFilterStep(step), step > 0);
    }
}

// --- Overall display settings ---------------------------------------------

TEST(ViewAllParam, EditsAreHeldInsideOneToTwentyAndOkTakesOnlyThose) {
    struct Case {
        const char* typed;
        std::optional<int> shown;     // what the edit shows again
        std::optional<int> accepted;  // what OK takes
    };
    // The edit and OK treat the same text differently: 25 is shown again as 20, yet OK does not
    // take it, because the typed number was outside 1 to 20. Spaces around a number and a plus
    // sign are allowed, while text that is no number gives neither result. The twenty-digit
    // entries exceed 64 bits and must end at the nearer limit instead of wrapping round.
    const Case cases[] = {
        {"6", 6, 6},
        {"0", 1, std::nullopt},
        {"25", 20, std::nullopt},
        {"-3", 1, std::nullopt},
        {" 20 ", 20, 20},
        {"+7", 7, 7},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"4x", std::nullopt, std::nullopt},
        {"99999999999999999999", 20, std::nullopt},
        {"-99999999999999999999", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampedGridCount(c.typed), c.shown) << c.typed;
        EXPECT_EQ(AcceptedGridCount(c.typed), c.accepted) << c.typed;
    }
}

// --- Channels ---------------------------------------------------------------

_tagDevConfig Channels(std::initializer_list<uint8_t> states) {
    _tagDevConfig config{};
    for (uint8_t state : states) {
        // ChannelCount is both the next free index and the running total, so it may be raised only
        // after the entry is filled. Index 0 is named CH1.
        _tagChnlInfo& channel = config.Chnl[config.ChannelCount];
        std::snprintf(channel.Name, sizeof channel.Name, "CH%d", config.ChannelCount + 1);
        channel.State = state;
        ++config.ChannelCount;
    }
    return config;
}

std::string Name(const _tagChnlInfo& channel) { return channel.Name; }

TEST(ChannelHiding, TabsListTheirChannelsAndOkMapsChecksToStates) {
    // Each channel's index equals its state here, so the channel lists below can also be read as
    // lists of states.
    const _tagDevConfig config = Channels({0, 1, 2, 3, 4});
    struct Case {
        int tab;
        std::vector<int> channels;
        std::vector<bool> checked;
    };
    // Tabs 0 and 2 list states 0 and 1, and tab 1 adds 3 and 4; state 2 appears in none of them. A
    // row starts checked for states 1 and 3.
    const Case cases[] = {
        {0, {0, 1}, {false, true}}, {2, {0, 1}, {false, true}}, {1, {0, 1, 3, 4}, {false, true, true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        const std::vector<HideRow> rows = HideRows(config, c.tab, Name);
        ASSERT_EQ(rows.size(), c.channels.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].channel, c.channels[i]);
            EXPECT_EQ(rows[i].name, "CH" + std::to_string(c.channels[i] + 1));
            EXPECT_EQ(rows[i].checked, c.checked[i]);
        }
    }
    // Each entry is old state, check, new state. The states form two pairs, 0 with 1 and 3 with 4,
    // and a check chooses within the pair: unchecking 3 gives 4, never 0.
    const uint8_t cases2[][3] = {{0, 1, 1}, {0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {3, 0, 4}, {4, 1, 3}, {3, 1, 3}};
    for (const auto& c : cases2) EXPECT_EQ(StateAfterHiding(c[0], c[1] != 0), c[2]) << int(c[0]) << " " << int(c[1]);
}

TEST(ChannelHiding, UncheckingEveryRowHidesEveryChannel) {
    _tagDevConfig config = Channels({1, 1, 2, 3});
    std::vector<HideRow> rows = HideRows(config, kDataListTab, Name);
    for (HideRow& row : rows) row.checked = false;
    ApplyHideRows(config, rows);
    // Channel 2 has state 2 and gets no row, so it keeps its state even though every row was
    // unchecked. Channel 3 moves to 4, the hidden state of its own pair.
    const uint8_t expected[] = {0, 0, 2, 4};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(config.Chnl[i].State, expected[i]);
}

TEST(TimeRange, ChecksInOrderAndAcceptsEqualTimes) {
    const int64_t first = 1000, last = 2000;
    struct Case {
        int64_t start, end;
        RangeError error;
    };
    // Both bounds are inclusive. The pair 500 and 400 breaks two rules and must be reported as
    // start after end; 999 and 2001 miss both bounds and must name the start.
    const Case cases[] = {{1500, 1500, RangeError::None},
                          {1000, 2000, RangeError::None},
                          {1600, 1500, RangeError::StartAfterEnd},
                          {500, 400, RangeError::StartAfterEnd},
                          {999, 1500, RangeError::StartBeforeFirst},
                          {1500, 2001, RangeError::EndAfterLast},
                          {999, 2001, RangeError::StartBeforeFirst}};
    for (const Case& c : cases)
        EXPECT_EQ(CheckTimeRange(c.start, c.end, first, last), c.error) << c.start << " " << c.end;
}

TEST(TimeRange, CombinesTheDateOfOnePickerWithTheTimeOfTheOther) {
    auto local = [](int year, int month, int day, int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        // -1 leaves it to mktime to find out whether daylight saving time applies on that day.
        t.tm_isdst = -1;
        return t;
    };
    std::tm date = local(2025, 3, 9, 3, 2, 1);
    std::tm clock = local(2000, 1, 1, 22, 30, 59);
    // Copied before mktime adjusts the original, so it still holds plain calendar fields. Building
    // the result from fields matters where clocks change during the chosen day: adding seconds to
    // its midnight would then be an hour off.
    std::tm expected = date;
    expected.tm_hour = 22;
    expected.tm_min = 30;
    expected.tm_sec = 59;
    EXPECT_EQ(CombineDateAndTime(std::mktime(&date), std::mktime(&clock)), std::mktime(&expected));
}

// --- Find -------------------------------------------------------------------

TEST(FindRules, ListsShownChannelsAndRestartsOnlyAfterARadioClick) {
    // Of these states only 1 is listed, so the choices are the entry for all channels, channel 0
    // and channel 2. A choice index is therefore not a channel number: choice 1 means channel 0.
    const _tagDevConfig config = Channels({1, 0, 1, 3});
    FindRules rules(config, "所有通道", Name);
    ASSERT_EQ(rules.Choices().size(), 3u);
    EXPECT_EQ(rules.Choices()[0].channel, -1);
    EXPECT_EQ(rules.Choices()[2].channel, 2);
    EXPECT_EQ(rules.Choices()[2].name, "CH3");

    acquisition::SearchRecord record{.channel = 2, .channelChoice = 2, .position = 555};
    EXPECT_EQ(rules.InitialChoice(record), 2);
    record.channelChoice = 1;  // no longer the record's channel
    // Choice 1 is channel 0 while the record still says channel 2. The mismatch falls back to the
    // entry for all channels.
    EXPECT_EQ(rules.InitialChoice(record), 0);

    const FindFields fields{.value = 12.5f, .tolerance = 0.5f, .startPosition = 1, .direction = 1, .choice = 1};
    rules.Search(fields, record);  // the first press starts anew
    EXPECT_EQ(record.position, 0u);
    EXPECT_EQ(record.channel, 0);
    EXPECT_EQ(record.channelChoice, 1);
    EXPECT_EQ(record.value, 12.5f);
    EXPECT_EQ(record.direction, 1);
    EXPECT_EQ(record.startPosition, 1);
    record.position = 777;  // the view's hit
    rules.Search(fields, record);
    EXPECT_EQ(record.position, 777u);  // continues
    // The fields stay the same, so it is the click alone that sends the position from 777 back to
    // 0.
    rules.RadioClicked();
    rules.Search(fields, record);
    EXPECT_EQ(record.position, 0u);
}

// --- Labels -----------------------------------------------------------------

TEST(LabelEditor, CancelLeavesTheFileAsItWas) {
    FakeLabelAnalyzer analyzer;
    FillLabels(analyzer, {"a", "b", "c"});
    {
        // The editor goes out of scope without Apply, which is what Cancel amounts to. The zero
        // call count below shows that the edits never reached the analyzer, not merely that they
        // were undone.
        LabelEditor editor(&analyzer);
        editor.Delete(1);
        editor.SetText(0, "x");
        editor.DeleteAll();
    }
    EXPECT_EQ(analyzer.labels.size(), 3u);
    EXPECT_EQ(analyzer.deleteCalls + analyzer.setCalls, 0);
}

TEST(LabelEditor, OkDeletesFromTheHighestIndexAndRenamesInListOrder) {
    FakeLabelAnalyzer analyzer;
    FillLabels(analyzer, {"a", "b", "c", "d"});
    const int64_t timeOfC = analyzer.labels[2].time;
    LabelEditor editor(&analyzer);
    editor.Delete(1);  // b
    // Rows move up after a deletion: with b gone the list is a, c, d, so row 2 is d and row 1 in
    // the next call is c.
    editor.Delete(2);  // d
    editor.SetText(1, "C!");
    EXPECT_EQ(editor.Apply(), LabelApplyResult::Applied);
    ASSERT_EQ(analyzer.labels.size(), 2u);
    EXPECT_EQ(analyzer.labels[0].text, "a");
    EXPECT_EQ(analyzer.labels[1].text, "C!");
    EXPECT_EQ(analyzer.labels[1].time, timeOfC);
    // Both remaining labels are written, including the unchanged a, because Apply does not track
    // which texts were edited.
    EXPECT_EQ(analyzer.setCalls, 2);
}

TEST(LabelEditor, DeleteAllEndsWhenTheAnalyzerRefuses) {
    struct Case {
        int refuseAfter;
        size_t left;
    };
    // With -1 nothing is refused. With 0 the first deletion fails and all three labels stay; with
    // 2 the labels c and b go before the refusal and a remains.
    for (const Case c : {Case{-1, 0}, Case{0, 3}, Case{2, 1}}) {
        SCOPED_TRACE(c.refuseAfter);
        FakeLabelAnalyzer analyzer;
        FillLabels(analyzer, {"a", "b", "c"});
        analyzer.refuseDeleteAfter = c.refuseAfter;
        LabelEditor editor(&analyzer);
        editor.DeleteAll();
        EXPECT_EQ(editor.Apply(), c.left == 0 ? LabelApplyResult::Applied : LabelApplyResult::DeleteFailed);
        EXPECT_EQ(analyzer.labels.size(), c.left);
        EXPECT_EQ(editor.Rows().size(), c.left);  // the list shows what the file holds
        // One attempt for each label at most: a refusal ends the loop instead of being tried
        // again.
        EXPECT_LE(analyzer.deleteCalls, 3);
    }
}

TEST(LabelEditor, WithoutAnalyzerOrLabelsThereIsNothingToDo) {
    LabelEditor none(nullptr);
    EXPECT_TRUE(none.Rows().empty());
    EXPECT_EQ(none.Apply(), LabelApplyResult::Applied);
    FakeLabelAnalyzer analyzer;
    FillLabels(analyzer, {"only"});
    LabelEditor editor(&analyzer);
    // With its only row gone the editor has no text left to write, hence no SetLabel call after
    // the deletion.
    editor.Delete(0);
    EXPECT_EQ(editor.Apply(), LabelApplyResult::Applied);
    EXPECT_TRUE(analyzer.labels.empty());
    EXPECT_EQ(analyzer.setCalls, 0);
}

TEST(LabelText, BoundedAtAWholeGbkCharacterOf63Bytes) {
    // Despite the name this is plain ASCII, one GBK byte per character, so two copies make 80
    // bytes and are cut at exactly 63.
    const std::string han(40, 'x');
    std::string chinese;
    for (int i = 0; i < 40; ++i) chinese += "标";  // two GBK bytes each
    struct Case {
        std::string text;
        size_t gbkBytes;
    };
    // Two-byte characters cannot fill an odd limit by themselves: 31 of them give 62. One leading
    // letter makes it 1 + 62 = 63, and with two letters only 30 fit, 2 + 60 = 62, since another
    // would reach 64.
    const Case cases[] = {{"Label", 5}, {han + han, 63}, {chinese, 62}, {"a" + chinese, 63}, {"ab" + chinese, 62}};
    for (const Case& c : cases) {
        const std::string bounded = BoundedLabelText(c.text);
        EXPECT_EQ(platform::Utf8ToGbk(bounded).size(), c.gbkBytes) << c.text;
        // The result must be an unchanged beginning of the input, so shortening may not replace or
        // rewrite characters.
        EXPECT_EQ(c.text.compare(0, bounded.size(), bounded), 0);
    }
    FakeLabelAnalyzer analyzer;
    ASSERT_TRUE(AddTimeLabel(analyzer, chinese, 1700000000, 1700000000));
    EXPECT_EQ(platform::Utf8ToGbk(analyzer.labels[0].text).size(), 62u);
}

// --- Circle -----------------------------------------------------------------

TEST(CircleSettings, PercentBringsBackTheFullRange) {
    // Only states 0 and 1 get a row, so rows 0, 1 and 2 stand for channels 0, 2 and 4. The tick
    // set on channel 2 below therefore appears as the second check.
    _tagDevConfig config = Channels({1, 2, 0, 4, 1});
    _tagCircleDef def = ReadCircleDef(config);
    def.CircleType = kCircleSeveralChannels;
    def.ScaleType = kCircleValue;
    def.Lo = -20;
    def.Hi = 80;
    def.Chnl[2] = 1;
    WriteCircleDef(config, def);
    CircleSettings settings(config, Name);
    ASSERT_EQ(settings.Rows().size(), 3u);  // channels 0, 2 and 4
    CircleView view = settings.Load();
    EXPECT_EQ(view.checks, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(view.rangeEnabled);
    EXPECT_EQ(view.low, -20);

    view = settings.SetScaleType(kCirclePercent);
    EXPECT_FALSE(view.rangeEnabled);
    view = settings.SetScaleType(kCircleValue);
    // The range set above was -20 to 80. Passing through the percentage scale replaces it with 0
    // to 100, and going back to values does not recover the old limits.
    EXPECT_EQ(view.low, 0);
    EXPECT_EQ(view.high, 100);

    settings.LeaveLow(5);
    view = settings.LeaveHigh(50);
    EXPECT_EQ(view.low, 5);
    EXPECT_EQ(view.high, 50);

    view = settings.SelectAll(true);
    EXPECT_EQ(view.checks, (std::vector<bool>{true, true, true}));
    view = settings.SelectAll(false);  // clears, does not invert
    EXPECT_EQ(view.checks, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ReadCircleDef(config).Chnl[4], 0);

    view = settings.SetCircleType(kCircleOneChannel);
    // With one channel the range is disabled too, although the scale type is still the value
    // scale; the display choice takes precedence.
    EXPECT_FALSE(view.channelsEnabled);
    EXPECT_FALSE(view.rangeEnabled);

    // The checks are given by row and come back by channel, so the third one lands on channel 4.
    // The limits passed here replace the 5 and 50 entered earlier.
    const _tagCircleDef result = settings.Result({true, false, true}, 1.5, 9.5);
    EXPECT_EQ(result.Chnl[0], 1);
    EXPECT_EQ(result.Chnl[2], 0);
    EXPECT_EQ(result.Chnl[4], 1);
    EXPECT_EQ(result.Lo, 1.5);
    EXPECT_EQ(CircleRangeText(1.5), "1.500");
}

// A tick made by hand survives whatever shows the copy again afterwards.
TEST(CircleSettings, HandMadeTicksSurviveLaterChanges) {
    using Change = std::function<CircleView(CircleSettings&)>;
    // Each entry is a different way of getting a fresh view from the settings; a change that
    // rebuilt the checks from the old ticks would fail under its name.
    const struct {
        const char* name;
        Change change;
    } cases[] = {
        {"display choice", [](CircleSettings& s) { return s.SetCircleType(kCircleSeveralChannels); }},
        {"scale type", [](CircleSettings& s) { return s.SetScaleType(kCirclePercent); }},
        {"high value", [](CircleSettings& s) { return s.LeaveHigh(70); }},
        {"low then high",
         [](CircleSettings& s) {
             // This view is dropped on purpose: the ticks have to survive two changes in a row,
             // and only the last view is checked.
             s.LeaveLow(-5);
             return s.LeaveHigh(70);
         }},
    };
    for (const auto& c : cases) {
        _tagDevConfig config = Channels({1, 2, 0, 4, 1});
        _tagCircleDef def = ReadCircleDef(config);
        def.CircleType = kCircleSeveralChannels;
        def.ScaleType = kCircleValue;
        def.Chnl[2] = 1;
        WriteCircleDef(config, def);
        CircleSettings settings(config, Name);
        settings.Load();
        settings.SetChecked(0, true);   // channel 0 ticked
        settings.SetChecked(1, false);  // channel 2 cleared
        // There are three rows, so row 7 must neither change a tick nor write outside the list.
        settings.SetChecked(7, true);   // no such row: ignored
        const CircleView view = c.change(settings);
        EXPECT_EQ(view.checks, (std::vector<bool>{true, false, false})) << c.name;
        // The ticks are looked up in the configuration as well as in the view, at channels 0 and
        // 2, which are rows 0 and 1.
        EXPECT_EQ(ReadCircleDef(config).Chnl[0], 1) << c.name;
        EXPECT_EQ(ReadCircleDef(config).Chnl[2], 0) << c.name;
    }
}

}  // namespace
}  // namespace views_dialogs_test
