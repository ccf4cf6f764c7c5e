// The compact K04 models' files and modes without an instrument: raw images
// refused when short or when their counts and marks cannot be, K04N74x's file
// mode on the host's block stream (only the record block, byte-identical
// round trips, truncated blocks refused), which pages each mode has, the
// models that take no mode or version, and the range messages of the models
// without vacuum computation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compact_models.h"
#include "messages.h"
#include "page_test_support.h"
#include "plugin.h"
#include "qt_test.h"
#include "stream_builder.h"
#include "texts.h"

namespace {

using namespace compact_test;
using k04test::RecordedMessages;
using k04test::StreamBuilder;
using Raw = std::vector<char>;

// A raw image of a model with two analog channels (kinds 0 and 1).
Raw TwoChannels(const CompactModel& m) {
    // Everything not set below stays zero, the marks included, and the models accept that. The
    // size must be the model's exact configuration size, as an image one byte shorter or longer is
    // refused.
    Raw raw(m.model->configSize, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(raw.data());
    const k04::BlockSlots& row = InputRow(*m.model);
    platform::StoreLe<uint32_t>(bytes + row.countAt, 2);
    for (int k = 0; k < 2; ++k) {
        auto& entry = *reinterpret_cast<k04::ChannelIndexEntry*>(bytes + m.model->index.at + 16 * k);
        entry.header = k04::MakeHeader(16, k04::kChannelIndexEntry);
        entry.kind.set(static_cast<uint16_t>(k));
        entry.number.set(static_cast<uint16_t>(k + 1));
        // Positions count from the first input block by the block's length, so the second is 132
        // for K04T774 and 120 for K04T742. The place in the image is worked out separately, from
        // the row's start and slot size.
        platform::StoreLe<uint32_t>(bytes + row.positionsAt + 4 * k, static_cast<uint32_t>(k * m.block));
        auto& block = *reinterpret_cast<k04::InputChannelBlock*>(bytes + row.at + row.size * k);
        block.header = k04::MakeHeader(static_cast<uint16_t>(m.block), k04::kInputBlock);
        block.channelType.set(k == 0 ? 0 : 3);
        block.signalType.set(k == 0 ? 100 : 503);
        block.decimals.set(1);
        // The range test at the end relies on this 1000: it must still be there after an entry out
        // of range was refused.
        block.scaleHigh.set(1000);
    }
    return raw;
}

std::shared_ptr<IDevManager> Manager(const CompactModel& m) {
    return k04::CreateManager(*m.model, k04::EnglishTexts());
}

class CompactFiles : public testing_support::QtTest<> {
protected:
    void SetUp() override { cfg::SetMessages(&messages); }
    // The recorder is a member of the fixture and dies with it, so the message target is reset
    // before the pointer to it would dangle.
    void TearDown() override { cfg::SetMessages(nullptr); }
    static void LeaveEdit(QWidget* page, int id, const char* text) {
        k04test::LeaveEdit(k04test::Find<QLineEdit>(page, id), text);
    }

    RecordedMessages messages;
    QWidget host;
};

TEST_F(CompactFiles, RawImagesThatCannotBeAreRefusedAndChangeNothing) {
    for (const CompactModel& m : kModels) {
        const Raw good = TwoChannels(m);
        const k04::BlockSlots& row = InputRow(*m.model);
        // The length is what the load is told, not the size of the buffer. 0xFFFFFFFF would be -1
        // as a signed number and slip under a plain upper limit. The mark of 2 is put four bytes
        // in, behind the first mark, so a check of the first alone would miss it.
        const struct {
            const char* what;
            std::size_t length;
            std::size_t at;  // a u32 to set, or npos
            uint32_t value;
        } cases[] = {
            {"one byte short", good.size() - 1, std::string::npos, 0},
            {"one byte long", good.size() + 1, std::string::npos, 0},  // another model's, or no image at all
            {"empty", 0, std::string::npos, 0},
            {"129 inputs", good.size(), row.countAt, 129},
            {"a count from nowhere", good.size(), row.countAt, 0xFFFFFFFF},
            {"a mark of 2", good.size(), row.marksAt + 4, 2},
        };
        // One manager serves all the cases of a model. The good image is loaded once, and each
        // refused load must leave it whole for the next case too.
        auto manager = Manager(m);
        ASSERT_EQ(manager->LoadFromBuffer(good.data(), static_cast<unsigned>(good.size())),
                  static_cast<int>(good.size()))
            << m.name;
        for (const auto& c : cases) {
            Raw bad = good;
            // The buffer grows for the case that is one byte long but does not shrink for the
            // short ones, so the write at offset 20 of the first block stays inside it even when
            // the announced length is 0.
            bad.resize(std::max(bad.size(), c.length));
            if (c.at != std::string::npos)
                platform::StoreLe<uint32_t>(reinterpret_cast<uint8_t*>(bad.data()) + c.at, c.value);
            bad[static_cast<std::size_t>(row.at) + 20] = 0x55;  // would show a partial load
            EXPECT_EQ(manager->LoadFromBuffer(bad.data(), static_cast<unsigned>(c.length)), 0) << m.name << c.what;
            Raw held(good.size());
            manager->SaveToBuffer(held.data(), static_cast<unsigned>(held.size()));
            EXPECT_EQ(held, good) << m.name << c.what;
        }
    }
}

TEST_F(CompactFiles, OnlyK04N74xTakesAModeAndAVersion) {
    for (const CompactModel& m : kModels) {
        auto manager = Manager(m);
        // The other models answer 0 to both calls and must also keep their state: online mode and
        // version number 0. For K04N74x the text V1.0-2345 gives 345, so the 2 after the dash is
        // not part of the number.
        const bool takes = m.model == &k04n74x::kModel;
        EXPECT_EQ(manager->SetMode(cfg::kFileMode), takes ? 1 : 0) << m.name;
        EXPECT_EQ(manager->SetVersion("V1.0-2345"), takes ? 1 : 0) << m.name;
        EXPECT_EQ(CoreOf(*manager).VersionNumber(), takes ? 345 : 0) << m.name;
        EXPECT_EQ(CoreOf(*manager).Mode(), takes ? cfg::kFileMode : cfg::kOnlineMode) << m.name;
        // The single page exists before anything is loaded.
        EXPECT_EQ(manager->GetPageCount(), 1) << m.name;
    }
}

TEST_F(CompactFiles, K04N74xHasTheRecordPageInFileModeAndTheInputPageOnline) {
    for (const auto& [mode, caption] :
         {std::pair{cfg::kFileMode, "RecordCfg"}, std::pair{cfg::kOnlineMode, "InputCfg"}}) {
        auto manager = k04::CreateManager(k04n74x::kModel, k04::EnglishTexts());
        // The mode is set before the page is asked for, since it decides which page stands at
        // index 0. The count is 1 either way, so index 1 gives no page in both modes.
        manager->SetMode(mode);
        ASSERT_EQ(manager->GetPageCount(), 1);
        QWidget* page = manager->CreatePage(0, &host);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->windowTitle(), caption);
        EXPECT_EQ(manager->CreatePage(1, &host), nullptr);
    }
}

// Two index entries of 16 bytes, then blocks of 132, 20, 132 and 5042 bytes and an end mark of 8:
// 5366 bytes in all. The 20-byte block of type 7 between the input blocks forces a reader to step
// by the length in each header rather than by a fixed size.
std::vector<uint8_t> InstrumentStream() {
    return StreamBuilder()
        .Entry(0, 1)
        .Entry(3, 2)
        .Block(132, k04::kInputBlock, 1)
        .Block(20, 7, 9)
        .Block(132, k04::kInputBlock, 2)
        .Block(5042, k04::kRecordBlock, 3)
        .End()
        .bytes;
}

TEST_F(CompactFiles, K04N74xFileModeTakesAndGivesOnlyTheRecordBlock) {
    std::vector<uint8_t> stream = InstrumentStream();
    // The record block starts at 32 + 132 + 20 + 132 = 316.
    const std::size_t recordAt = 2 * 16 + 132 + 20 + 132;
    auto manager = k04::CreateManager(k04n74x::kModel, k04::EnglishTexts());
    manager->SetMode(cfg::kFileMode);
    k04::Device& device = CoreOf(*manager);
    const auto* data = reinterpret_cast<char*>(stream.data());
    const auto length = static_cast<unsigned>(stream.size());
    // The end mark is not counted in the result: 5366 bytes give 5358.
    ASSERT_EQ(manager->LoadFromBuffer(data, length), static_cast<int>(stream.size() - 8));
    const auto& image = *reinterpret_cast<const k04n74x::Image*>(device.Config().image.data());
    // The input blocks are walked over but not taken into the image, so the count stays 0 although
    // the stream has two of them.
    EXPECT_EQ(image.inputs.inputCount.get(), 0u);
    EXPECT_EQ(std::memcmp(&image.record, stream.data() + recordAt, 5042), 0);
    // File mode refuses a transfer before it needs a link, which is why null pointers will do
    // here.
    EXPECT_EQ(manager->Upload(nullptr, nullptr, nullptr), cfg::kTransferRefused);
    EXPECT_EQ(manager->Download(nullptr, nullptr, nullptr), cfg::kTransferRefused);

    // Saved unchanged: the same bytes.
    const std::vector<uint8_t> original = stream;
    // The buffer is input and output at once: saving walks the stream already in it and puts the
    // record block back in its place. A caller must therefore hand over the original stream, not
    // an empty buffer.
    ASSERT_EQ(manager->SaveToBuffer(reinterpret_cast<char*>(stream.data()), length), static_cast<int>(length - 8));
    EXPECT_EQ(stream, original);

    // A backup folder typed on the record page changes that field of the record block only.
    QWidget* page = manager->CreatePage(0, &host);
    ASSERT_NE(page, nullptr);
    LeaveEdit(page, 5125, "BK2");
    EXPECT_TRUE(messages.texts.empty());
    ASSERT_EQ(manager->SaveToBuffer(reinterpret_cast<char*>(stream.data()), length), static_cast<int>(length - 8));
    std::vector<uint8_t> expected = original;
    // The field is ten bytes, and those after BK2 are zero, so the rest of a longer old name would
    // have to be cleared. It lies 52 bytes into the record block, at 368 of the stream.
    const uint8_t folder[10] = {'B', 'K', '2'};
    std::copy(std::begin(folder), std::end(folder), expected.begin() + static_cast<std::ptrdiff_t>(recordAt + 52));
    EXPECT_EQ(stream, expected);

    // A stream without a record block is walked and left as it is.
    std::vector<uint8_t> inputsOnly = StreamBuilder().Entry(0, 1).Block(132, k04::kInputBlock, 1).End().bytes;
    const std::vector<uint8_t> before = inputsOnly;
    EXPECT_EQ(
        manager->SaveToBuffer(reinterpret_cast<char*>(inputsOnly.data()), static_cast<unsigned>(inputsOnly.size())),
        static_cast<int>(inputsOnly.size() - 8));
    EXPECT_EQ(inputsOnly, before);
}

TEST_F(CompactFiles, K04N74xRefusesATruncatedRecordBlock) {
    auto manager = k04::CreateManager(k04n74x::kModel, k04::EnglishTexts());
    manager->SetMode(cfg::kFileMode);
    // Taken once and read after each load, so it relies on refused loads leaving the image's
    // storage where it is.
    const auto& image = *reinterpret_cast<const k04n74x::Image*>(CoreOf(*manager).Config().image.data());
    // The record block's header says 5042 bytes; the buffer ends before.
    std::vector<uint8_t> whole = StreamBuilder().Entry(0, 1).Block(5042, k04::kRecordBlock, 3).bytes;
    // The stream is 16 + 5042 = 5058 bytes without an end mark. The cuts leave 5057, 4958 and 25
    // bytes, the last being the index entry and nine bytes of the record block.
    for (std::size_t cut : {std::size_t{1}, std::size_t{100}, std::size_t{5033}}) {
        std::vector<uint8_t> truncated(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(cut));
        const std::vector<uint8_t> before = truncated;
        const auto length = static_cast<unsigned>(truncated.size());
        EXPECT_EQ(manager->LoadFromBuffer(reinterpret_cast<char*>(truncated.data()), length), 0) << cut;
        EXPECT_EQ(image.record.header.length.get(), 0) << cut;
        // Saving must refuse the same stream as loading: writing the full 5042 bytes back would
        // run past the end of the buffer.
        EXPECT_EQ(manager->SaveToBuffer(reinterpret_cast<char*>(truncated.data()), length), 0) << cut;
        EXPECT_EQ(truncated, before) << cut;
    }
}

// A file-mode stream that holds nothing the record page shows is refused with
// the reason K04T77x gives, though K04N74x's page exists from the start: the
// image saved online (whose first bytes do not even walk as blocks here),
// blocks the page does not show, and what holds no block at all. The
// configuration on show stays.
TEST_F(CompactFiles, K04N74xRefusesAStreamThatHoldsNothingItsPageShowsWithTheReason) {
    const CompactModel& n74x = kModels[1];
    // The models are picked by their place in the table, so this stops the test if the table is
    // reordered.
    ASSERT_EQ(n74x.model, &k04n74x::kModel);
    Raw online(n74x.model->configSize);
    auto onlineManager = Manager(n74x);
    const Raw twoChannels = TwoChannels(n74x);
    ASSERT_EQ(onlineManager->LoadFromBuffer(twoChannels.data(), static_cast<unsigned>(twoChannels.size())),
              static_cast<int>(online.size()));
    ASSERT_GT(onlineManager->SaveToBuffer(online.data(), static_cast<unsigned>(online.size())), 0);
    const std::string nothing =
        "The file holds no block that the K04N74x pages show, so nothing in it could be viewed or changed. A "
        "configuration saved online is opened without file mode.";
    const std::string malformed = "The file is no block stream of a K04N74x: a block header in it is malformed.";
    const auto bytesOf = [](const std::vector<uint8_t>& stream) { return Raw(stream.begin(), stream.end()); };
    // The reasons are references to the two strings above, which must outlive the table. Malformed
    // is expected only for the online image. A single byte is too short for a block, and 4096
    // zeros begin with what reads as an end mark, so both count as holding nothing.
    const struct {
        const char* what;
        Raw stream;
        const std::string& reason;
    } cases[] = {
        {"the image saved online", online, malformed},
        {"a block of an unknown type", bytesOf(StreamBuilder().Block(20, 9, 1).End().bytes), nothing},
        {"an index entry only", bytesOf(StreamBuilder().Entry(0, 1).End().bytes), nothing},
        {"input blocks only", bytesOf(StreamBuilder().Entry(0, 1).Block(132, k04::kInputBlock, 1).End().bytes),
         nothing},
        {"nothing", {}, nothing},
        {"one byte", Raw(1, '\x01'), nothing},
        {"the end mark only", Raw(8, 0), nothing},
        {"zeros", Raw(4096, 0), nothing},
    };
    const std::vector<uint8_t> good = InstrumentStream();
    for (const auto& c : cases) {
        auto manager = k04::CreateManager(k04n74x::kModel, k04::EnglishTexts());
        manager->SetMode(cfg::kFileMode);
        // A valid stream is loaded first so that there is a configuration to lose; on an empty
        // manager the comparison of the images would prove little.
        ASSERT_GT(
            manager->LoadFromBuffer(reinterpret_cast<const char*>(good.data()), static_cast<unsigned>(good.size())), 0);
        const std::vector<uint8_t> before = CoreOf(*manager).Config().image;
        // The empty stream is passed as a null pointer with length 0, which must be refused with a
        // reason like the others.
        EXPECT_EQ(manager->LoadFromBuffer(c.stream.empty() ? nullptr : c.stream.data(),
                                          static_cast<unsigned>(c.stream.size())),
                  0)
            << c.what;
        EXPECT_EQ(manager->LastMessage(), c.reason) << c.what;
        EXPECT_EQ(CoreOf(*manager).Config().image, before) << c.what;
    }
}

TEST_F(CompactFiles, ModelsWithoutVacuumComputationStateTheirRangesInTheirOwnForm) {
    // The messages are compared to the letter: K04T742 states three decimals and a space before
    // the exclamation mark, the other two one decimal and no space.
    const struct {
        const CompactModel* model;
        const char* message;
    } cases[] = {
        {&kModels[2], "Data over range, plsease set in -9999.000 - 999999.000 !"},
        {&kModels[3], "Data over range, plsease set in -9999.0 - 999999.0!"},
        {&kModels[0], "Data over range, plsease set in -9999.0 - 999999.0!"},
    };
    for (const auto& c : cases) {
        auto manager = Manager(*c.model);
        const Raw raw = TwoChannels(*c.model);
        ASSERT_GT(manager->LoadFromBuffer(raw.data(), static_cast<unsigned>(raw.size())), 0);
        QWidget* page = manager->CreatePage(0, &host);
        ASSERT_NE(page, nullptr);
        // Drops whatever loading or building the page may have reported, so the single message
        // counted below comes from the edit.
        messages.texts.clear();
        // One million is just above the upper limit of 999999 in all three messages, so the entry
        // must be reported and the stored value kept.
        LeaveEdit(page, 5048, "1000000");
        ASSERT_EQ(messages.texts.size(), 1u) << c.model->name;
        EXPECT_EQ(messages.texts[0], c.message) << c.model->name;
        const auto& block = *reinterpret_cast<const k04::InputChannelBlock*>(
            CoreOf(*manager).Image().Slot(InputRow(*c.model->model), 0).data());
        EXPECT_EQ(block.scaleHigh.get(), 1000) << c.model->name;
    }
}

}  // namespace
