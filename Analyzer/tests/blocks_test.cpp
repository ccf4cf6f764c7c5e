// The data blocks as file content: blocks written by the independent fixture
// writer read back field by field, texts bounded by their fields, and counts
// clamped to the room the block has.
#include <gtest/gtest.h>

#include <cstring>

#include "analyzer_blocks.h"
#include "fixed_text.h"
#include "fixture_files.h"
#include "temp_folder.h"

namespace {

// Turns the bytes of a fixture file into a block. A wrong length is reported by EXPECT, since
// ASSERT cannot be used in a function that returns a value, and the copy takes the smaller size so
// that neither side is overrun.
template <class Block>
Block ReadBlock(const std::string& bytes) {
    Block block;
    EXPECT_EQ(bytes.size(), sizeof(Block));
    std::memcpy(&block, bytes.data(), std::min(bytes.size(), sizeof(Block)));
    return block;
}

}  // namespace

TEST(AnalyzerBlocks, DevConfigWrittenByTheFixtureWriterReadsBackFieldByField) {
    testing_support::TempFolder folder;
    const std::string path = folder.path() + "/devconfig.bin";
    ASSERT_TRUE(analyzer_test::RunFixtureWriter("devconfig " + path));
    // The block is kept on the heap because it is large: the channel records, the tags and 824
    // bytes of circle settings are all inside it.
    const auto config = std::make_unique<_tagDevConfig>(ReadBlock<_tagDevConfig>(analyzer_test::ReadFileBytes(path)));

    EXPECT_EQ(ReadFixedText(config->Alias), "泵站一号");
    EXPECT_EQ(config->LastTime, 1700003600u);
    EXPECT_EQ(config->FirstTime, 1700000000u);
    EXPECT_EQ(config->RecordInterval, 60u);
    EXPECT_EQ(config->ChannelCount, 3);
    EXPECT_EQ(config->CumulativeCount, 2);
    EXPECT_EQ(config->GridRecords, 12);
    EXPECT_EQ(config->ClrGrid, 0x00C0C0C0u);
    EXPECT_EQ(config->ClrBK, 0x00102030u);
    EXPECT_EQ(config->ShowGrid, 1);
    EXPECT_EQ(config->BarRows, 3);
    EXPECT_EQ(config->BarColumns, 4);

    const char* names[] = {"TI-100", "温度二", "真空度"};
    const char* units[] = {"℃", "MPa", ""};
    const uint8_t states[] = {1, 0, 3};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        const _tagChnlInfo& channel = config->Chnl[j];
        // Each number grows with the channel index, so a wrong record size or two swapped fields
        // show up as a wrong value. The colours run 255, 256, 257 and so cross the border of the
        // lowest byte.
        EXPECT_EQ(channel.Clr, 0xFFu + j);
        // Halves and quarters are exact in binary, so these doubles can be compared with
        // EXPECT_EQ.
        EXPECT_EQ(channel.RangeLo, -10.5 + j);
        EXPECT_EQ(channel.RangeHi, 100.25 + j);
        EXPECT_EQ(channel.AlarmL, 5.0 + j);
        EXPECT_EQ(channel.AlarmH, 90.0 + j);
        EXPECT_EQ(channel.AlarmLL, 1.0 + j);
        EXPECT_EQ(channel.AlarmHH, 95.0 + j);
        EXPECT_EQ(ReadFixedText(channel.Name), names[j]);
        EXPECT_EQ(ReadFixedText(channel.Unit), units[j]);
        EXPECT_EQ(channel.Dot, j);
        EXPECT_EQ(channel.State, states[j]);
        EXPECT_EQ(channel.PenWidth, j + 1);
        EXPECT_EQ(channel.Exponent, j == 2 ? 1 : 0);
    }
    EXPECT_EQ(config->Chnl[3].Clr, 0u) << "records behind the count stay zero";

    EXPECT_EQ(ReadFixedText(config->Accum[0].Name), "累计0");
    EXPECT_EQ(config->Accum[0].Enabled, 1);
    EXPECT_EQ(ReadFixedText(config->Accum[1].Name), "累计1");
    EXPECT_EQ(config->Accum[1].Enabled, 0);

    EXPECT_EQ(config->FileTags.Shown, 1);
    EXPECT_EQ(config->FileTags.Count, 2u);
    EXPECT_EQ(config->FileTags.Tags[0].Used, 1);
    EXPECT_EQ(ReadFixedText(config->FileTags.Tags[0].Name), "批号");
    EXPECT_EQ(ReadFixedText(config->FileTags.Tags[0].Text), "A-001");
    EXPECT_EQ(config->FileTags.Tags[1].Used, 2);

    EXPECT_EQ(config->CurveView.MainScaleType, 1);
    EXPECT_EQ(config->CurveView.MainScaleDot, 2);
    EXPECT_EQ(config->CurveView.MainScaleLo, -5.0);
    EXPECT_EQ(config->CurveView.MainScaleHi, 250.0);
    EXPECT_EQ(config->CurveView.clrChnl[0], 0xFF);
    // The pattern repeats after 251 bytes, not after a power of two, so a shift by 256 bytes is
    // noticed as well. ASSERT ends the loop at the first wrong byte instead of reporting hundreds.
    for (int i = 0; i < 824; ++i) ASSERT_EQ(config->CircleSettings[i], i % 251) << i;
}

TEST(AnalyzerBlocks, ReportHeaderWrittenByTheFixtureWriterReadsBackFieldByField) {
    testing_support::TempFolder folder;
    const std::string path = folder.path() + "/header.bin";
    ASSERT_TRUE(analyzer_test::RunFixtureWriter("report-header " + path));
    const auto header = ReadBlock<_tagReportHeader>(analyzer_test::ReadFileBytes(path));
    EXPECT_EQ(ReadFixedText(header.Alias), "一号线");
    EXPECT_EQ(header.ChannelCount, 5);
    EXPECT_EQ(header.ReportType, 2);
    EXPECT_EQ(header.SettlementHour, 8);
    EXPECT_EQ(header.ReportParam, 7);
    EXPECT_EQ(header.LastTime, 1700086400u);
    EXPECT_EQ(header.FirstTime, 1700000000u);
}

// Thirty Chinese characters are 60 GBK bytes: written into the 32-byte alias
// they must stop at the field's end instead of overwriting the record times,
// the interval and the channel count behind it.
TEST(AnalyzerBlocks, LongAliasStaysInsideItsField) {
    const auto config = std::make_unique<_tagDevConfig>();  // value-initialised: all zero
    // The fields behind the alias get known values first, so that an overrun by the text would
    // change at least one of them.
    config->LastTime = 1700003600;
    config->FirstTime = 1700000000;
    config->RecordInterval = 60;
    config->ChannelCount = 8;
    std::string thirty;
    for (int i = 0; i < 30; ++i) thirty += "温";

    // The result counts text bytes without the terminator. Of 32 bytes 31 are left for text, and a
    // sixteenth two-byte character would need 32.
    EXPECT_EQ(WriteFixedText(config->Alias, thirty), 30u) << "15 whole characters and the terminator";
    // Each of these characters takes 3 bytes in UTF-8 but 2 in the field, hence 15 * 3 here
    // against 30 above.
    EXPECT_EQ(ReadFixedText(config->Alias), thirty.substr(0, 15 * 3));
    EXPECT_EQ(config->Alias[31], '\0');
    EXPECT_EQ(config->LastTime, 1700003600u);
    EXPECT_EQ(config->FirstTime, 1700000000u);
    EXPECT_EQ(config->RecordInterval, 60u);
    EXPECT_EQ(config->ChannelCount, 8);

    // "AB" and 15 characters are 32 bytes: the cut falls before the last
    // character, never inside it.
    std::string mixed = "AB";
    for (int i = 0; i < 15; ++i) mixed += "度";
    // 2 + 14 * 2 is 30. One byte is still free before the terminator, but half a character must
    // not go there. The text read back is 2 + 14 * 3 = 44 bytes of UTF-8.
    EXPECT_EQ(WriteFixedText(config->Alias, mixed), 30u);
    EXPECT_EQ(ReadFixedText(config->Alias), mixed.substr(0, 2 + 14 * 3));

    _tagReportHeader header{};
    header.ChannelCount = 5;
    EXPECT_EQ(WriteFixedText(header.Alias, thirty), 30u);
    EXPECT_EQ(header.ChannelCount, 5) << "the report header's alias is bounded too";
}

TEST(AnalyzerBlocks, CountsAreClampedToTheRoomOfTheBlock) {
    const auto config = std::make_unique<_tagDevConfig>();  // value-initialised: all zero
    EXPECT_EQ(ChannelCount(*config), 0);
    EXPECT_EQ(FileTagCount(*config), 0);

    config->ChannelCount = 255;
    config->CumulativeCount = 201;
    // As a signed 32-bit number this would be -1 and slip below an upper limit, so the clamp has
    // to compare before it converts.
    config->FileTags.Count = 0xFFFFFFFF;
    EXPECT_EQ(ChannelCount(*config), kMaxChannels);
    EXPECT_EQ(CumulativeCount(*config), kMaxChannels);
    EXPECT_EQ(FileTagCount(*config), kMaxFileTags);

    // Counts that fit must come through unchanged, which a function that always returned the limit
    // would fail.
    config->ChannelCount = 200;
    config->CumulativeCount = 7;
    config->FileTags.Count = 10;
    EXPECT_EQ(ChannelCount(*config), 200);
    EXPECT_EQ(CumulativeCount(*config), 7);
    EXPECT_EQ(FileTagCount(*config), 10);
}
