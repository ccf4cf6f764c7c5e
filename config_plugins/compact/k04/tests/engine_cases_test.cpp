// The family engine over models that differ only in their tables, against the
// simulated instrument over a pseudo-terminal and loopback TCP: a model with
// input blocks only (whole or without their vacuum fields), and one with
// record and math blocks under firmware versions below and above each block's
// first version. Each case uploads, downloads exactly the marked blocks, and
// takes its image through a raw file and through the instrument's block
// stream and back, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "compact_image.h"
#include "device.h"
#include "k04_sim_bench.h"

namespace {

using k04::BlockSlots;
using k04::LeU32;
using k04test::Line;
using k04test::SimBench;
namespace fixture = sim::k04family;
using Bytes = std::vector<uint8_t>;

// The compact models' front of the big image, with whole input blocks or
// shorter ones, and an image with record and math blocks behind it.
using k04::PlainInputs;
using k04::WholeInputs;

struct FullImage {
    WholeInputs front;
    LeU32 recordPosition;
    LeU32 recordMark;
    k04::RecordBlock record;
    LeU32 mathCount;
    LeU32 mathPositions[4];
    LeU32 mathMarks[4];
    k04::MathChannelBlock math[4];
};

numedit::NumEditForm Form(cfg::PluginLanguage) { return numedit::kDefaultForm; }

constexpr BlockSlots kWholeRows[] = {k04::CompactInputRow<WholeInputs>()};
constexpr BlockSlots kPlainRows[] = {k04::CompactInputRow<PlainInputs>()};

#define FULL(field) offsetof(FullImage, field)
// The math blocks come with an older firmware than the record here.
constexpr BlockSlots kFullRows[] = {
    k04::CompactInputRow<WholeInputs>(),
    {.type = k04::kRecordBlock,
     .firstVersion = 1200,
     .at = FULL(record),
     .size = sizeof(k04::RecordBlock),
     .positionsAt = FULL(recordPosition),
     .marksAt = FULL(recordMark),
     .page = k04::kRecordPage},
    {.type = k04::kMathChannelBlock,
     .firstVersion = 1100,
     .slotCount = 4,
     .at = FULL(math),
     .size = sizeof(k04::MathChannelBlock),
     .countAt = FULL(mathCount),
     .positionsAt = FULL(mathPositions),
     .marksAt = FULL(mathMarks),
     .page = k04::kMathPage,
     .announced = true,
     .headBytes = k04::kMathHeadBytes,
     .subBlocks = k04::kMathSubBlocks},
};
#undef FULL

const k04::Model kWhole{.code = "Whole",
                        .imageSize = sizeof(WholeInputs),
                        .configSize = sizeof(WholeInputs),
                        .index = k04::CompactIndex<WholeInputs>(),
                        .blocks = kWholeRows,
                        .checkDataCrc = false,
                        .input = {.kDecimals = cfg::TypedDecimals::kTypedUncapped, .form = Form}};
const k04::Model kPlain{.code = "Plain",
                        .imageSize = sizeof(PlainInputs),
                        .configSize = sizeof(PlainInputs),
                        .index = k04::CompactIndex<PlainInputs>(),
                        .blocks = kPlainRows,
                        .checkDataCrc = false,
                        .input = {.vacuum = false, .digital = false, .form = Form}};
const k04::Model kFull{.code = "Full",
                       .imageSize = sizeof(FullImage),
                       .configSize = sizeof(FullImage),
                       .index = k04::CompactIndex<WholeInputs>(),
                       .blocks = kFullRows,
                       .checkDataCrc = true,
                       .input = {.form = Form}};

struct Case {
    const char* name;
    const k04::Model& model;
    int version;
    std::vector<int> kinds;  // present after the upload
};

const Case kCases[] = {
    {"input blocks only", kWhole, 0, {k04::kInputPage}},
    {"input blocks without vacuum fields", kPlain, 0, {k04::kInputPage}},
    {"below the math and record versions", kFull, 1099, {k04::kInputPage}},
    {"at the math version, below the record's", kFull, 1100, {k04::kInputPage, k04::kMathPage}},
    {"above both", kFull, 1300, {k04::kInputPage, k04::kMathPage, k04::kRecordPage}},
};

std::vector<int> PresentKinds(const k04::Device& device) {
    std::vector<int> kinds;
    for (int kind : {k04::kInputPage, k04::kMathPage, k04::kRecordPage})
        if (device.KindPresent(kind)) kinds.push_back(kind);
    return kinds;
}

// Where the fixture keeps each row's blocks, and their lengths.
std::vector<std::pair<uint32_t, uint32_t>> FixtureBlocks(uint8_t type) {
    switch (type) {
        case k04::kInputBlock:
            return {{fixture::kFixtureInputAt[0], fixture::kFixtureInputLength[0]},
                    {fixture::kFixtureInputAt[1], fixture::kFixtureInputLength[1]},
                    {fixture::kFixtureInputAt[2], fixture::kFixtureInputLength[2]}};
        case k04::kRecordBlock: return {{fixture::kFixtureRecordAt, 5042}};
        default: return {{fixture::kFixtureMathAt[0], 824}, {fixture::kFixtureMathAt[1], 824}};
    }
}

// The image an upload must give, from the fixture and the model's layout.
Bytes ExpectedImage(SimBench& bench, const Case& c) {
    Bytes image(c.model.imageSize);
    const auto putU32 = [&](std::size_t at, uint32_t value) { std::memcpy(image.data() + at, &value, 4); };
    putU32(c.model.index.countAt, 3);
    for (int k = 0; k < 3; ++k) {
        const Bytes entry = bench.IndexBytes(fixture::kFixtureIndexEntryAt[k], 16);
        std::memcpy(image.data() + c.model.index.at + 16 * k, entry.data(), 16);
    }
    for (const BlockSlots& row : c.model.blocks) {
        if (c.version < row.firstVersion) continue;
        const auto blocks = FixtureBlocks(row.type);
        if (row.countAt != k04::kNone && !row.countedByIndex) putU32(row.countAt, static_cast<uint32_t>(blocks.size()));
        for (std::size_t slot = 0; slot < blocks.size(); ++slot) {
            const auto [at, length] = blocks[slot];
            putU32(row.positionsAt + 4 * slot, at);
            const Bytes block = bench.DataBytes(at, std::min<uint32_t>(length, static_cast<uint32_t>(row.size)));
            std::memcpy(image.data() + row.at + row.size * slot, block.data(), block.size());
        }
    }
    return image;
}

// The data chain as configuration bytes.
Bytes Chain(SimBench& bench) { return bench.DataBytes(0, fixture::kFixtureDataEnd + 8); }

// The instrument's configuration as one block stream: its index chain, then
// its data chain with the end mark.
Bytes Stream(SimBench& bench) {
    Bytes stream = bench.IndexBytes(0, 76);
    const Bytes chain = Chain(bench);
    stream.insert(stream.end(), chain.begin(), chain.end());
    return stream;
}

class EngineCases : public testing::TestWithParam<Line> {
protected:
    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
};

TEST_P(EngineCases, UploadDownloadAndFilesFollowTheModelsTables) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SimBench bench(GetParam());
        k04::Device device(c.model, cfg::PluginLanguage::kEnglish);
        device.SetWritePause(std::chrono::milliseconds(0));
        device.SetVersion(std::to_string(c.version));
        ASSERT_EQ(device.Upload(&bench.link, &progress, &cancel), cfg::kTransferDone);
        EXPECT_EQ(progress.load(), 100);
        EXPECT_EQ(device.Config().image, ExpectedImage(bench, c));
        EXPECT_EQ(PresentKinds(device), c.kinds);

        // Change and mark the last block of every row taken; a change without
        // a mark stays on this side.
        const k04::ImageView image = device.Image();
        Bytes expected = Chain(bench);
        for (const BlockSlots& row : c.model.blocks) {
            const int slot = image.HeldCount(row) - 1;
            if (slot < 0) continue;
            const std::span<uint8_t> block = image.Slot(row, slot);
            block[20] ^= 0x5A;
            ASSERT_TRUE(image.Mark(row, slot));
            const std::size_t length = std::min<std::size_t>(k04::ReadHeader(block.data()).length.get(), row.size);
            std::memcpy(expected.data() + image.Position(row, slot), block.data(), length);
        }
        image.Slot(c.model.blocks[0], 0)[30] ^= 0x11;
        ASSERT_EQ(device.Download(&bench.link, &progress, &cancel), cfg::kTransferDone);
        EXPECT_EQ(Chain(bench), expected);
        const int requests = bench.server->RequestsReceived();
        ASSERT_EQ(device.Download(&bench.link, &progress, &cancel), cfg::kTransferDone);
        EXPECT_EQ(bench.server->RequestsReceived(), requests) << "the marks were cleared";

        // The raw image through a file into another manager and back.
        Bytes raw(c.model.configSize);
        ASSERT_EQ(device.SaveToBuffer(reinterpret_cast<char*>(raw.data()), static_cast<unsigned>(raw.size())),
                  static_cast<int>(raw.size()));
        k04::Device reloaded(c.model, cfg::PluginLanguage::kEnglish);
        ASSERT_EQ(reloaded.LoadFromBuffer(reinterpret_cast<const char*>(raw.data()), static_cast<unsigned>(raw.size())),
                  static_cast<int>(raw.size()));
        EXPECT_EQ(reloaded.Config().image, device.Config().image);
        EXPECT_EQ(PresentKinds(reloaded), c.kinds);

        // The instrument's own stream in file mode: what is loaded is saved
        // back unchanged, and an edit lands in its block only.
        const Bytes stream = Stream(bench);
        k04::Device file(c.model, cfg::PluginLanguage::kEnglish);
        file.SetMode(cfg::kFileMode);
        const auto walked = static_cast<int>(stream.size()) - 8;
        ASSERT_EQ(
            file.LoadFromBuffer(reinterpret_cast<const char*>(stream.data()), static_cast<unsigned>(stream.size())),
            walked);
        Bytes saved = stream;
        ASSERT_EQ(file.SaveToBuffer(reinterpret_cast<char*>(saved.data()), static_cast<unsigned>(saved.size())),
                  walked);
        EXPECT_EQ(saved, stream);
        file.Image().Slot(c.model.blocks[0], 2)[100] ^= 0xFF;
        ASSERT_EQ(file.SaveToBuffer(reinterpret_cast<char*>(saved.data()), static_cast<unsigned>(saved.size())),
                  walked);
        Bytes edited = stream;
        edited[76 + fixture::kFixtureInputAt[2] + 100] ^= 0xFF;
        EXPECT_EQ(saved, edited);
    }
}

TEST(EngineModels, DigitalChannelsAreInputsOnlyWhereTheModelHasThem) {
    for (uint16_t kind : {0, 1, 2, 3, 7}) {
        EXPECT_TRUE(k04::IsInputKind(kWhole, kind)) << kind;
        EXPECT_TRUE(k04::IsInputKind(kPlain, kind)) << kind;
    }
    EXPECT_TRUE(k04::IsInputKind(kWhole, 4));
    EXPECT_FALSE(k04::IsInputKind(kPlain, 4));
    EXPECT_FALSE(k04::IsInputKind(kWhole, 5));
}

INSTANTIATE_TEST_SUITE_P(Lines, EngineCases, testing::Values(Line::kSerial, Line::kTcp),
                         [](const testing::TestParamInfo<Line>& info) { return k04test::LineName(info.param); });

}  // namespace
