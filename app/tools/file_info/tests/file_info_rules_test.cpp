// The file-information dialog's rules on blocks made in memory: what OK may
// write, the ranges it keeps, texts cut at whole characters and the file tags
// as a file may hold them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/codepage.h"
#include "text/common_texts.h"
#include "tools/file_info/display_settings.h"
#include "tools/file_info/file_info_texts.h"
#include "tools/file_info/file_page_rules.h"
#include "tools/file_info/owned_fields.h"

namespace file_info {
namespace {

// 中 is two bytes in GBK.
constexpr const char* kWide = "中";

// Lengths in these tests are meant in GBK bytes, the form the block stores: 15 repeats of the wide
// character make 30 bytes, not 15.
std::string Repeat(std::string_view text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// Makes a zeroed block whose channels are all listed (state 1) and have the smallest pen width the
// page keeps, so loading it corrects neither. The caller must not ask for more channels than the
// Chnl array holds.
std::unique_ptr<_tagDevConfig> Block(const char* model, int channels) {
    auto block = std::make_unique<_tagDevConfig>();
    std::memset(block.get(), 0, sizeof(_tagDevConfig));
    // The model field is fixed-width: a model as long as it keeps no terminator.
    std::memcpy(block->Reserved0, model, std::min(std::strlen(model), sizeof block->Reserved0));
    block->ChannelCount = static_cast<uint8_t>(channels);
    for (int c = 0; c < channels; ++c) {
        block->Chnl[c].State = 1;
        block->Chnl[c].PenWidth = 1;
    }
    return block;
}

// Spans are half open, so the byte at offset + size already belongs to something else.
bool InOwned(size_t offset, const std::vector<ByteSpan>& spans) {
    for (const ByteSpan& span : spans) {
        if (offset >= span.offset && offset < span.offset + span.size) return true;
    }
    return false;
}

class FileInfoRules : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app_text::RegisterTextTable(app_text::CommonTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(FileInfoTexts()));
    }
};

TEST_F(FileInfoRules, OkWritesOnlyTheOwnedSpansAndNeverTheRecordTimes) {
    // One model for each display mode: Plain, Flow and Signal, since the owned spans differ
    // between them.
    for (const char* model : {"Y8BS574", "W54N741", "ZM44744"}) {
        auto target = Block(model, 12);
        target->LastTime = 1000;
        target->FirstTime = 500;
        auto edited = std::make_unique<_tagDevConfig>();
        // No byte of the target is 0xA5, so each byte that WriteOwnedFields copies shows up as a
        // difference, wherever it lies.
        std::memset(edited.get(), 0xA5, sizeof(_tagDevConfig));
        // The mode and the spans are taken from this copy, so they describe the target as it was
        // before the write.
        auto before = std::make_unique<_tagDevConfig>(*target);
        WriteOwnedFields(*edited, *target);
        const auto spans = OwnedSpans(12, DisplayModeOf(*before));
        const auto* was = reinterpret_cast<const unsigned char*>(before.get());
        const auto* now = reinterpret_cast<const unsigned char*>(target.get());
        int written = 0;
        for (size_t i = 0; i < sizeof(_tagDevConfig); ++i) {
            if (was[i] == now[i]) continue;
            ++written;
            // Bytes outside the spans have to keep their old value. The offset in the message
            // tells which field was overwritten.
            ASSERT_TRUE(InOwned(i, spans)) << model << " offset " << i;
        }
        EXPECT_GT(written, 0);
        EXPECT_EQ(target->LastTime, 1000u);
        EXPECT_EQ(target->FirstTime, 500u);
        // The edited block claims 0xA5, that is 165 channels. The count has to stay the target's
        // 12, and the check on Chnl[12] shows that the copying stopped there too.
        EXPECT_EQ(target->ChannelCount, 12);
        // Channel 12 and later are not the page's.
        EXPECT_EQ(target->Chnl[12].Clr, 0u);
        // The signal ranges lie in bytes other analyzers keep for themselves.
        const bool signal = DisplayModeOf(*before) == DisplayMode::Signal;
        // The first byte of the first low end becomes 0xA5 for ZM44744 and stays 0 for the other
        // two models. The type at byte 16 of the same record stays 0 even there.
        EXPECT_EQ(now[kSignalRangeOffset] == 0xA5, signal) << model;
        EXPECT_EQ(now[kSignalRangeOffset + 16], 0) << "the signal type is not the page's";
    }
}

TEST_F(FileInfoRules, DisplayModeFollowsTheModelText) {
    struct Case {
        const char* model;
        DisplayMode mode;
    };
    // ZM4474 is one character short of ZM44744 and counts as Plain, so a partial match must not
    // switch on the signal fields. An empty model is Plain as well.
    for (const Case& c :
         {Case{"W54N741", DisplayMode::Flow}, Case{"ZM44744", DisplayMode::Signal}, Case{"ZM4474", DisplayMode::Plain},
          Case{"Y8BS574", DisplayMode::Plain}, Case{"", DisplayMode::Plain}}) {
        EXPECT_EQ(DisplayModeOf(*Block(c.model, 1)), c.mode) << c.model;
    }
}

TEST_F(FileInfoRules, RangesTheControlsKeep) {
    struct Case {
        int (*clamp)(int);
        int in;
        int out;
    };
    // Values outside are moved to the nearer end: rows keep 1 to 6, columns 1 to 12 and pen width
    // 1 to 5, so 9 rows become 6.
    const Case cases[] = {
        {DisplaySettings::ClampRows, 0, 1},      {DisplaySettings::ClampRows, 6, 6},
        {DisplaySettings::ClampRows, 9, 6},      {DisplaySettings::ClampColumns, 0, 1},
        {DisplaySettings::ClampColumns, 12, 12}, {DisplaySettings::ClampColumns, 13, 12},
        {DisplaySettings::ClampWidth, 0, 1},     {DisplaySettings::ClampWidth, 5, 5},
        {DisplaySettings::ClampWidth, 7, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(c.clamp(c.in), c.out) << c.in;
    // A tick count is tested, not clamped: 1 to 3000 is in range, while 0, 3001 and negative
    // counts are not.
    for (const auto& [ticks, taken] : {std::pair{0, false}, {1, true}, {3000, true}, {3001, false}, {-4, false}}) {
        EXPECT_EQ(DisplaySettings::TickCountInRange(ticks), taken) << ticks;
    }

    // A file holding out-of-range values is shown (and kept on OK) in range.
    auto block = Block("Y8BS574", 2);
    block->BarRows = 0;
    block->BarColumns = 40;
    block->CurveView.MainGridNum = 0;
    block->CurveView.AuxGride[2].Num = -5;
    const DisplaySettings settings(*block, "Y8BS574");
    EXPECT_EQ(settings.General().rows, 1);
    EXPECT_EQ(settings.General().columns, 12);
    // Unlike the test on a typed count, a count read from the file is corrected: both the 0 and
    // the -5 become kMinTicks in the copy.
    EXPECT_EQ(settings.Copy().CurveView.MainGridNum, kMinTicks);
    EXPECT_EQ(settings.Copy().CurveView.AuxGride[2].Num, kMinTicks);
}

TEST_F(FileInfoRules, TypedRangesKeepTheirDecimalsAndSetTheAlarmLimits) {
    struct Case {
        const char* model;
        const char* low;
        bool editable;  // only the flow meters and ZM44744 edit the range here
        double stored;
        int decimals;
        const char* shown;
    };
    // The decimals typed become the channel's Dot, up to 3: "-2.25" gives 2, while "0.1234" is
    // stored in full but shown as 0.123. For Y8BS574 the typed 10 is ignored and the low end stays
    // 0.
    const Case cases[] = {
        {"W54N741", "10", true, 10, 0, "10"},
        {"W54N741", "-2.25", true, -2.25, 2, "-2.25"},
        {"ZM44744", "0.1234", true, 0.1234, 3, "0.123"},
        {"Y8BS574", "10", false, 0, 0, "0"},
    };
    for (const Case& c : cases) {
        auto block = Block(c.model, 1);
        // Gives the channel a high end above each low end typed below.
        block->Chnl[0].RangeHi = 100;
        DisplaySettings settings(*block, c.model);
        // The first argument chooses the end: false for the low one, true for the high one.
        settings.LeaveRange(false, c.low);
        const _tagChnlInfo& record = settings.Copy().Chnl[0];
        EXPECT_NEAR(record.RangeLo, c.stored, 2e-5) << c.model << " " << c.low;
        EXPECT_EQ(record.Dot, c.decimals) << c.low;
        EXPECT_EQ(settings.RangeText(0, false), c.shown) << c.low;
        if (!c.editable) continue;
        // The low end carries both low alarm limits with it, and the high end both high ones:
        // after 50 is typed, AlarmH and AlarmHH are 50 too.
        EXPECT_EQ(record.AlarmL, record.RangeLo);
        EXPECT_EQ(record.AlarmLL, record.RangeLo);
        settings.LeaveRange(true, "50");
        EXPECT_NEAR(settings.Copy().Chnl[0].AlarmHH, 50, 2e-5);
        EXPECT_EQ(settings.Copy().Chnl[0].AlarmH, settings.Copy().Chnl[0].RangeHi);
    }
}

// A ZM44744 channel's signal range is typed within its signal type's range
// (4-20 mA for type 100); an unknown type takes any number.
TEST_F(FileInfoRules, SignalRangesAreTypedWithinTheirSignalType) {
    struct Case {
        const char* model;
        uint16_t type;
        bool high;
        const char* typed;
        bool taken;
        const char* shown;  // the end as the page shows it afterwards
    };
    // Type 100 takes 4 to 20, so 25 and 3.99 are refused and the old end is shown again, as it is
    // for text that is no number. The last two models have no signal range and show nothing.
    const Case cases[] = {
        {"ZM44744", 100, false, "5.5", true, "5.50"},  {"ZM44744", 100, true, "19.25", true, "19.25"},
        {"ZM44744", 100, true, "25", false, "20.00"},  {"ZM44744", 100, false, "3.99", false, "4.00"},
        {"ZM44744", 100, false, "abc", false, "4.00"}, {"ZM44744", 999, true, "1234.5", true, "1234.50"},
        {"W54N741", 100, false, "5", false, ""},       {"Y8BS574", 100, false, "5", false, ""},
    };
    for (const Case& c : cases) {
        auto block = Block(c.model, 2);
        // One record further on, so this is the signal range of channel 1. The record of channel 0
        // stays all zero.
        auto* record = reinterpret_cast<unsigned char*>(block.get()) + kSignalRangeOffset + kSignalRangeSize;
        const double low = 4, high = 20;
        std::memcpy(record, &low, sizeof low);
        std::memcpy(record + 8, &high, sizeof high);
        std::memcpy(record + 16, &c.type, sizeof c.type);
        record[20] = 2;
        DisplaySettings settings(*block, c.model);
        // LeaveSignalRange works on the channel shown, so the page first moves from channel 0 to
        // channel 1.
        settings.Next({});
        ASSERT_EQ(settings.Current(), 1);
        std::string message;
        EXPECT_EQ(settings.LeaveSignalRange(c.high, c.typed, message), c.taken) << c.model << " " << c.typed;
        // A message comes only when ZM44744 refuses a value. The other models refuse as well, but
        // silently.
        EXPECT_EQ(message.empty(), c.taken || std::string(c.model) != "ZM44744") << c.typed;
        EXPECT_EQ(settings.SignalRangeText(1, c.high), c.shown) << c.model << " " << c.typed;
        // The zeroed record of channel 0 reads "0", without decimals. If the typed value had
        // landed on the wrong channel, this text would change.
        EXPECT_EQ(settings.SignalRangeText(0, c.high), std::string(c.shown).empty() ? "" : "0")
            << "only the shown channel changes";
    }
}

TEST_F(FileInfoRules, TextsAreCutBeforeACharacterThatWouldNotFit) {
    auto block = Block("Y8BS574", 1);
    DisplaySettings settings(*block, "Y8BS574");
    // "a" and 15 wide characters are 31 bytes: the last one does not fit.
    const std::string tag = "a" + Repeat(kWide, 15);
    // The tag keeps at most 30 bytes. One byte and 14 wide characters make 29, and another wide
    // character would end at 31, so it is dropped whole instead of being split.
    EXPECT_EQ(settings.EditTag(tag), "a" + Repeat(kWide, 14));
    EXPECT_EQ(strnlen(settings.Copy().Chnl[0].Name, 32), 29u);
    // The counter counts stored bytes, not characters: these 15 characters read as 29.
    EXPECT_EQ(settings.TagCounter(0), "29/30 字符");
    // 14 wide characters fit whole (28 bytes).
    EXPECT_EQ(settings.EditTag(Repeat(kWide, 14)), Repeat(kWide, 14));
    EXPECT_EQ(settings.TagCounter(0), "28/30 字符");
    // A 31-character tag keeps 30.
    EXPECT_EQ(settings.EditTag(std::string(31, 'x')), std::string(30, 'x'));

    // The unit keeps 15 bytes: 7 wide characters and a zero.
    ChannelFields fields = settings.Channel(0);
    // This is 17 bytes for a field that keeps 15. One byte and 7 wide characters fill it exactly,
    // and the last byte, Unit[15], stays zero.
    fields.unit = "x" + Repeat(kWide, 8);
    ASSERT_EQ(settings.Store({}, fields), StoreResult::Stored);
    EXPECT_EQ(settings.Channel(0).unit, "x" + Repeat(kWide, 7));
    EXPECT_EQ(settings.Copy().Chnl[0].Unit[15], 0);

    FilePageRules file(*block, "/data/a.VGY", "Y8BS574");
    // 32 bytes are typed and 30 are kept: two letters and 14 wide characters. The two bytes left
    // in the field must both be zero.
    file.EditAlias("ab" + Repeat(kWide, 15));
    EXPECT_EQ(file.View().alias, "ab" + Repeat(kWide, 14));
    EXPECT_EQ(file.View().counter, "30/30 字符");
    EXPECT_EQ(file.Alias()[30], 0);
    EXPECT_EQ(file.Alias()[31], 0);
}

TEST_F(FileInfoRules, UsedTagsArePackedAndReadWithinTheirFields) {
    auto block = Block("Y8BS574", 1);
    _tagFileTagBlock& tags = block->FileTags;
    tags.Shown = 1;
    tags.Count = 10;
    tags.Tags[0].Used = 1;
    std::strcpy(tags.Tags[0].Name, "batch");
    std::strcpy(tags.Tags[0].Text, "42");
    tags.Tags[3].Used = 1;
    // Fields that fill their whole size, with no zero after them.
    std::memset(tags.Tags[3].Name, 'N', sizeof tags.Tags[3].Name);
    std::memset(tags.Tags[3].Text, 'T', sizeof tags.Tags[3].Text);
    tags.Tags[4].Used = 2;  // only 1 counts
    std::strcpy(tags.Tags[4].Name, "other");
    {
        const FilePageView view = FilePageRules(*block, "a", "Y8BS574").View();
        // Only slots 0 and 3 are in use, and the view closes the gap between them, so slot 3
        // becomes entry 1.
        ASSERT_EQ(view.tags.size(), 2u);
        EXPECT_EQ(view.tags[0].name, "batch");
        EXPECT_EQ(view.tags[0].text, "42");
        EXPECT_EQ(view.tags[1].name, std::string(16, 'N'));
        EXPECT_EQ(view.tags[1].text, std::string(48, 'T'));
    }
    tags.Count = 2;  // slot 3 lies past the count
    EXPECT_EQ(FilePageRules(*block, "a", "Y8BS574").View().tags.size(), 1u);
    // The count comes from the file and cannot be relied on, so it is limited to the slots there
    // are. The result is again the two used tags.
    tags.Count = 1000;  // more than there are slots
    EXPECT_EQ(FilePageRules(*block, "a", "Y8BS574").View().tags.size(), 2u);
    tags.Shown = 0;
    EXPECT_TRUE(FilePageRules(*block, "a", "Y8BS574").View().tags.empty());
    block->RecordInterval = 60;
    EXPECT_EQ(FilePageRules(*block, "a", "Y8BS574").View().interval, "60 s");
}

TEST_F(FileInfoRules, ChannelsMoveWithinTheListedOnesAndKeepWhatWasShown) {
    auto block = Block("Y8BS574", 5);
    block->Chnl[1].State = 2;  // not listed
    block->Chnl[4].State = 3;
    DisplaySettings settings(*block, "Y8BS574");
    // Only states 0 and 1 are listed, so channels 1 and 4 drop out and moving goes 0, 2, 3.
    EXPECT_EQ(settings.Listed(), (std::vector<int>{0, 2, 3}));
    ChannelFields shown = settings.Channel(0);
    shown.colour = 0x123456;
    // Moving on first stores the fields handed in to the channel being left, then shows the next
    // listed one, here 2, since 1 is skipped.
    settings.Next(shown);
    EXPECT_EQ(settings.Current(), 2);
    EXPECT_EQ(settings.Copy().Chnl[0].Clr, 0x123456u);
    settings.Next(settings.Channel(2));
    settings.Next(settings.Channel(3));
    EXPECT_EQ(settings.Current(), 3) << "the last listed channel stays";
    // Three steps back from channel 3 go to 2, then 0, then stay at 0, the first listed channel.
    settings.Previous(settings.Channel(3));
    settings.Previous(settings.Channel(2));
    settings.Previous(settings.Channel(0));
    EXPECT_EQ(settings.Current(), 0);
    // Hiding keeps a channel in the states the page lists.
    shown = settings.Channel(0);
    // Hidden is state 0, which the page still lists, so a hidden channel can be shown again. The
    // width of 9 is stored as 5.
    shown.shown = false;
    shown.width = 9;
    GeneralFields general = settings.General();
    general.xGrid = 0;
    ASSERT_EQ(settings.Store(general, shown), StoreResult::Stored);
    EXPECT_EQ(settings.Copy().Chnl[0].State, 0);
    EXPECT_EQ(settings.Copy().Chnl[0].PenWidth, 5);
    // Store leaves the state of an unlisted channel alone. Writing 0 or 1 here would make the
    // channel appear on the page.
    EXPECT_EQ(settings.Copy().Chnl[4].State, 3);
    EXPECT_EQ(settings.Copy().GridRecords, block->GridRecords) << "a grid of 0 keeps the stored one";
}

TEST_F(FileInfoRules, TwoEnabledAuxiliaryScalesOnOneChannelAreRefused) {
    auto block = Block("Y8BS574", 4);
    // Type is the channel a scale belongs to, so scales 0 and 2 are both enabled on channel 3.
    for (int scale : {0, 2}) {
        block->CurveView.AuxScale[scale].Enable = 1;
        block->CurveView.AuxScale[scale].Type = 3;
    }
    block->ClrBK = 7;
    DisplaySettings settings(*block, "Y8BS574");
    GeneralFields general = settings.General();
    general.background = 99;
    EXPECT_EQ(settings.Store(general, settings.Channel(0)), StoreResult::DuplicateScaleChannel);
    EXPECT_EQ(settings.Copy().ClrBK, 7u) << "a refused OK takes nothing of the general fields";
    // Scale 2 keeps its channel and is only switched off, so just enabled scales count as
    // duplicates. The settings are built anew from the changed block.
    block->CurveView.AuxScale[2].Enable = 0;
    DisplaySettings passing(*block, "Y8BS574");
    EXPECT_EQ(passing.Store(general, passing.Channel(0)), StoreResult::Stored);
    EXPECT_EQ(passing.Copy().ClrBK, 99u);
}

TEST_F(FileInfoRules, AScaleTakesItsChannelsRangeAndOkTakesTheScales) {
    auto block = Block("Y8BS574", 3);
    block->Chnl[2].RangeLo = -5;
    block->Chnl[2].RangeHi = 250.5;
    block->Chnl[2].Dot = 1;
    block->CurveView.AuxLine[3].Clr = 0x111111;
    DisplaySettings settings(*block, "Y8BS574");
    // The scale has to be selected first, because enabling it and giving it a channel both act on
    // the selected scale.
    settings.Scales().SelectScale(1);
    settings.Scales().SetScaleEnabled(true);
    // Goes through the settings and not through Scales(): the scale takes over the low end, high
    // end and decimals of channel 2, here -5, 250.5 and 1.
    settings.SetScaleChannel(2);
    EXPECT_EQ(settings.Scales().Scale().Type, 2);
    EXPECT_NEAR(settings.Scales().Scale().Lo, -5, 1e-3);
    EXPECT_NEAR(settings.Scales().Scale().Hi, 250.5, 1e-3);
    EXPECT_EQ(settings.Scales().Scale().Dot, 1);
    settings.Scales().SelectLine(3, 0x111111);
    GeneralFields general = settings.General();
    general.lineColour = 0x00FF00;  // the button as it stands at OK
    ASSERT_EQ(settings.Store(general, settings.Channel(0)), StoreResult::Stored);
    const _tagViewDef& stored = settings.Copy().CurveView;
    EXPECT_EQ(stored.AuxScale[1].Enable, 1);
    EXPECT_EQ(stored.AuxScale[1].Type, 2);
    EXPECT_EQ(stored.AuxLine[3].Clr, 0x00FF00);
}

TEST_F(FileInfoRules, TheUnitListHoldsTheInstrumentsSigns) {
    const auto& units = UnitNames();
    // An assert, because the checks below index up to 55 and a shorter list would be read past its
    // end.
    ASSERT_EQ(units.size(), 66u);
    EXPECT_EQ(units[7], "℃");
    EXPECT_EQ(units[8], "Ｆ");
    EXPECT_EQ(units[44], "‰");
    EXPECT_EQ(units[55], "MΩcm");
    // Each fits the unit field as GBK.
    for (std::string_view unit : units) {
        char field[16];
        EXPECT_LE(platform::WriteGbkField(unit, field, sizeof field), 10u) << unit;
        // Reading the field back must give the same text, which fails if a unit was cut or holds a
        // sign that GBK cannot express.
        EXPECT_EQ(platform::ReadGbkField(field, sizeof field), unit);
    }
}

}  // namespace
}  // namespace file_info
