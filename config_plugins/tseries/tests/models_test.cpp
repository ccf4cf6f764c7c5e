// The descriptors of every model on the T-series engine against what the
// instruments' documentation says of them, and the rules the engine runs
// over them without an instrument: buffer forms, input channel counts, the
// pages an image shows, values per build, and the plug-ins as built.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "built_models.h"
#include "dev_manager_interface.h"
#include "image_file.h"
#include "k55_models.h"
#include "modbus_r.h"
#include "platform/folders.h"
#include "recorder_forms.h"
#include "t3bs_models.h"
#include "t3hs_models.h"
#include "t7bs_t9bs_models.h"
#include "t9hs_models.h"
#include "tseries_device.h"
#include "tseries_models.h"
#include "tseries_texts.h"

namespace {

using tseries_test::Expected;

std::vector<Expected> AllModels() {
    std::vector<Expected> all(tseries_test::NewModels().begin(), tseries_test::NewModels().end());
    all.insert(all.end(), tseries_test::T6BSModels().begin(), tseries_test::T6BSModels().end());
    return all;
}

int Sum(const tseries::Model& model, std::span<const uint16_t> order, bool writing) {
    int sum = 0;
    for (const uint16_t first : order) {
        const tseries::BlockRow* block = tseries::BlockOf(model, first);
        if (block != nullptr && !(writing && block->readOnly)) sum += block->progress;
    }
    return sum;
}

// The rows follow the models the build makes plug-ins of: each built model
// has one row, with the builds it is made in, and each row is a built model.
TEST(TSeriesModels, EveryFamilyModelIsDescribed) {
    const std::vector<Expected> all = AllModels();
    for (const tseries_test::BuiltModel& built : tseries_test::BuiltModels()) {
        SCOPED_TRACE(built.model->code);
        const auto rows =
            std::count_if(all.begin(), all.end(), [&](const Expected& e) { return e.model == built.model; });
        ASSERT_EQ(rows, 1) << "a built model has one row in tseries_models.cpp";
        const Expected& e =
            *std::find_if(all.begin(), all.end(), [&](const Expected& e) { return e.model == built.model; });
        EXPECT_EQ(e.english, built.english);
        EXPECT_EQ(e.chinese, built.chinese);
    }
    for (const Expected& e : all) {
        const auto built = tseries_test::BuiltModels();
        EXPECT_TRUE(std::any_of(built.begin(), built.end(), [&](const auto& b) { return b.model == e.model; }))
            << e.model->code << " has a row but no plug-in";
    }
}

TEST(TSeriesModels, DescriptorsAgreeWithTheDocumentation) {
    for (const Expected& e : AllModels()) {
        const tseries::Model& m = *e.model;
        SCOPED_TRACE(m.code);
        EXPECT_EQ(m.imageSize, e.imageSize);
        EXPECT_EQ(m.configSize.english, e.configEnglish);
        EXPECT_EQ(m.configSize.chinese, e.configChinese);
        for (const auto& [form, documented] : {std::pair(m.buffer, e.buffer), std::pair(m.olderBuffer, e.older)}) {
            EXPECT_EQ(form.length, documented.length);
            EXPECT_EQ(form.gapAt, documented.gapAt) << form.length;
            EXPECT_EQ(form.gapBytes, documented.gapBytes) << form.length;
        }
        EXPECT_EQ(Sum(m, m.uploadOrder, false), e.uploadSum);
        EXPECT_EQ(Sum(m, m.downloadOrder, true), e.downloadSum);
        EXPECT_EQ(m.commitRegister, e.commitRegister);
        EXPECT_EQ(m.frames.readBytes, 2 * e.readRegisters);
        EXPECT_EQ(m.frames.writeBytes, 2 * e.writeRegisters);
        EXPECT_EQ(std::string(m.settings.section), e.section);
    }
}

// The blocks tile the image in offset order, leaving out only the bytes the
// documentation names; every block travels on upload, every writable one on
// download, and what a download derives lies inside its block.
TEST(TSeriesModels, BlocksTileTheImage) {
    for (const Expected& e : AllModels()) {
        const tseries::Model& m = *e.model;
        SCOPED_TRACE(m.code);
        std::size_t end = 0, mapped = 0;
        for (const tseries::BlockRow& block : m.blocks) {
            EXPECT_GE(block.at, end) << block.first;
            EXPECT_EQ(block.bytes % 2, 0u) << block.first;
            end = block.at + block.bytes;
            mapped += block.bytes;
            const auto& up = m.uploadOrder;
            const auto& down = m.downloadOrder;
            EXPECT_EQ(std::count(up.begin(), up.end(), block.first), 1) << block.first;
            EXPECT_EQ(std::count(down.begin(), down.end(), block.first), block.readOnly ? 0 : 1) << block.first;
            if (block.derived == tseries::Derived::kDisplayGroupFlags) {
                const tseries::DisplayGroups& g = m.displayGroups;
                EXPECT_LE(g.at + g.bytes * std::size_t(g.count), block.bytes);
                EXPECT_LE(g.entriesAt + g.entryBytes * std::size_t(g.entries), g.bytes);
            }
            if (block.derived == tseries::Derived::kChecksums) {
                EXPECT_EQ(block.bytes % std::size_t(block.records), 0u) << block.first;
            }
        }
        EXPECT_LE(end, m.imageSize);
        EXPECT_EQ(m.imageSize - mapped, e.unmapped);
        EXPECT_EQ(tseries::HasChecksums(m), e.commitRegister == 3600);
    }
}

std::vector<char> Pattern(std::size_t size, int seed) {
    std::vector<char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + 7 * i + i / 251);
    return bytes;
}

// Every length a model takes: its forms and its configuration size in either
// build. A file of one of them loads, saves back byte for byte, and the
// returned count is the form's; any other length changes nothing.
TEST(TSeriesModels, BufferFormsTakeTheirLengthsOnly) {
    for (const Expected& e : AllModels()) {
        for (const cfg::TextTable* texts : {&tseries::kEnglishTexts, &tseries::kChineseTexts}) {
            tseries::Device device(*e.model, *texts);
            SCOPED_TRACE(std::string(e.model->code) +
                         (texts->language == cfg::PluginLanguage::kEnglish ? " en" : " cn"));
            const std::size_t config = static_cast<std::size_t>(device.GetConfigSize());
            EXPECT_EQ(config, texts->language == cfg::PluginLanguage::kEnglish ? e.configEnglish : e.configChinese);

            std::vector<std::size_t> taken = {e.buffer.length, e.configEnglish, e.configChinese};
            if (e.older.length != 0) taken.push_back(e.older.length);
            for (const std::size_t length : taken) {
                const tseries::BufferForm& used = length == e.older.length ? e.older : e.buffer;
                const std::size_t form = used.length;
                const std::vector<char> file = Pattern(length, static_cast<int>(length));
                ASSERT_EQ(device.LoadFromBuffer(file.data(), unsigned(length)), int(form)) << length;
                // What a save of the same length gives: the form's bytes, then
                // zeros up to the configuration size; nothing behind the buffer.
                std::vector<char> saved(length + 1, '\x55');
                ASSERT_EQ(device.SaveToBuffer(saved.data(), unsigned(length)), int(form)) << length;
                const std::size_t carried = std::min(form, e.imageSize - used.gapBytes);
                EXPECT_TRUE(std::equal(file.begin(), file.begin() + std::ptrdiff_t(carried), saved.begin())) << length;
                EXPECT_TRUE(std::all_of(saved.begin() + std::ptrdiff_t(carried), saved.end() - 1, [](char c) {
                    return c == 0;
                })) << length;
                EXPECT_EQ(saved.back(), '\x55') << length;
            }

            // Lengths of no form are refused before anything changes.
            const std::vector<uint8_t> before(device.image().All().begin(), device.image().All().end());
            for (const std::size_t length : {std::size_t(0), e.buffer.length - 1, e.buffer.length + 1, config + 2}) {
                if (std::find(taken.begin(), taken.end(), length) != taken.end()) continue;
                const std::vector<char> file = Pattern(length + 8, 3);
                EXPECT_EQ(device.LoadFromBuffer(file.data(), unsigned(length)), 0) << length;
                const std::string& why = device.LastError();
                const std::size_t named = why.find(" " + std::to_string(length) + " ");
                EXPECT_NE(named, std::string::npos) << "the refusal names the file's length: " << why;
                EXPECT_EQ(why, cfg::FileLengthRefusal(texts->language, length, e.model->code, config))
                    << "and the length a save gives, as every plug-in says it";
            }
            EXPECT_TRUE(std::equal(before.begin(), before.end(), device.image().All().begin()));
            std::vector<char> small(e.buffer.length, '\x55');
            EXPECT_EQ(device.SaveToBuffer(small.data(), unsigned(e.buffer.length - 1)), 0);
            EXPECT_EQ(small[0], '\x55');
        }
    }
}

// Where each byte of every model's file forms lands in the image, as the
// documentation places it, and that the bytes a form leaves out keep what
// they held.
TEST(TSeriesModels, FileFormsPlaceTheirBytes) {
    for (const Expected& e : AllModels()) {
        for (const tseries::BufferForm& form : {e.buffer, e.older}) {
            if (form.length == 0) continue;
            SCOPED_TRACE(std::string(e.model->code) + " " + std::to_string(form.length));
            tseries::Device device(*e.model, tseries::kChineseTexts);
            std::fill(device.image().All().begin(), device.image().All().end(), 0xEE);
            const std::vector<char> file = Pattern(form.length, 1);
            ASSERT_EQ(device.LoadFromBuffer(file.data(), unsigned(form.length)), int(form.length));
            const std::size_t carried = std::min(form.length, e.imageSize - form.gapBytes);
            const auto image = device.image().All();
            for (std::size_t i = 0; i < e.imageSize; ++i) {
                const bool gap = i >= form.gapAt && i < form.gapAt + form.gapBytes;
                const std::size_t b = i < form.gapAt ? i : i - form.gapBytes;
                const uint8_t expected = gap || b >= carried ? 0xEE : static_cast<uint8_t>(file[b]);
                ASSERT_EQ(image[i], expected) << i;
            }
        }
    }
}

// The channels the card slots or count fields report, within each model's cap.
TEST(TSeriesModels, InputChannelsFollowEachModelsRule) {
    struct Slots {
        uint8_t type1, count1, type2, count2;
    };
    const struct {
        const tseries::Model* model;
        Slots slots;
        int channels;
    } cards[] = {
        // A type-4 card in slot 1 makes slot 2 count whatever it holds.
        {&t3bs::kT3BS556, {1, 8, 1, 8}, 16},
        {&t3bs::kT3BS557, {4, 4, 2, 8}, 12},
        {&t3bs::kT3BS552, {2, 8, 3, 6}, 6},
        {&t3hs::kT3HS779, {4, 8, 0, 8}, 16},
        {&t3hs::kT3HS772, {2, 8, 1, 8}, 8},
        {&t9hs::kT9HS742, {3, 0, 4, 8}, 0},
        {&t9bs::kT9BS542, {4, 8, 1, 8}, 16},
        {&t9bs::kT9BS570, {4, 255, 9, 255}, 16},  // 510 reported, 16 records
        // The narrow rule: analog cards only.
        {&t3bs::kT3BS575, {4, 4, 2, 8}, 0},
        {&t3bs::kT3BS575, {2, 8, 3, 6}, 6},
        {&t3hs::kT3HS748, {4, 8, 1, 8}, 8},
        {&t9hs::kT9HS748, {4, 8, 1, 8}, 8},
        {&t9bs::kT9BS548, {4, 8, 1, 8}, 8},
        {&t9bs::kT9BS548, {1, 255, 3, 255}, 16},
        // One slot: its channels when it holds an extension card.
        {&t7bs::kT7BS740, {4, 3, 1, 8}, 3},
        {&t7bs::kT7BS745, {4, 255, 0, 0}, 4},
        {&t7bs::kT7BS742, {1, 4, 4, 4}, 0},
    };
    for (const auto& c : cards) {
        tseries::Device device(*c.model, tseries::kEnglishTexts);
        device.image().SetU8(0, c.slots.type1);
        device.image().SetU8(1, c.slots.count1);
        device.image().SetU8(12, c.slots.type2);
        device.image().SetU8(13, c.slots.count2);
        EXPECT_EQ(device.ChannelCount(), c.channels)
            << c.model->code << " " << int(c.slots.type1) << "/" << int(c.slots.type2);
    }
    // The K55 system block counts analog inputs (and, in K55B544, virtual
    // channels beside them).
    const struct {
        const tseries::Model* model;
        uint16_t analog, virtuals;
        int channels;
    } counts[] = {
        {&k55::kK55T544, 3, 2, 3},         {&k55::kK55T748, 65535, 0, 4}, {&k55::kK55T742, 0, 2, 0},
        {&k55::kK55B544, 2, 1, 3},         {&k55::kK55B544, 4, 2, 4},     {&k55::kK55B544, 0, 2, 2},
        {&k55::kK55B544, 65535, 65535, 4},
    };
    for (const auto& c : counts) {
        tseries::Device device(*c.model, tseries::kEnglishTexts);
        device.image().Set<uint16_t>(46, c.analog);
        device.image().Set<uint16_t>(50, c.virtuals);
        EXPECT_EQ(device.ChannelCount(), c.channels) << c.model->code << " " << c.analog << "+" << c.virtuals;
    }
}

std::vector<char> K55B544File(uint16_t analog, uint16_t virtuals) {
    std::vector<char> file(928, 0);
    file[46] = static_cast<char>(analog & 0xFF);
    file[47] = static_cast<char>(analog >> 8);
    file[50] = static_cast<char>(virtuals & 0xFF);
    return file;
}

// K55B544's virtual channels have their page while the image says the
// instrument has some and fewer than four analog inputs; every fill of the
// image decides it anew, both ways.
TEST(TSeriesModels, TheVirtualPageFollowsEachFillOfTheImage) {
    tseries::Device device(k55::kK55B544, tseries::kEnglishTexts);
    EXPECT_FALSE(device.KindPresent(k55::kVirtualPage));
    EXPECT_TRUE(device.KindPresent(tseries::kCommPage));
    const struct {
        uint16_t analog, virtuals;
        bool shown;
    } cases[] = {{2, 1, true}, {4, 2, false}, {3, 2, true}, {2, 0, false}, {0, 2, true}};
    for (const auto& c : cases) {
        const std::vector<char> file = K55B544File(c.analog, c.virtuals);
        ASSERT_EQ(device.LoadFromBuffer(file.data(), unsigned(file.size())), 928);
        EXPECT_EQ(device.KindPresent(k55::kVirtualPage), c.shown) << c.analog << "+" << c.virtuals;
        // A page's edit of the counts changes nothing until the next fill.
        device.image().Set<uint16_t>(50, 0);
        EXPECT_EQ(device.KindPresent(k55::kVirtualPage), c.shown);
    }
    // The factory configuration has four analog inputs: no virtual page.
    EXPECT_EQ(device.InitDefault(), 1);
    EXPECT_FALSE(device.KindPresent(k55::kVirtualPage));

    tseries::Device controller(k55::kK55T757, tseries::kEnglishTexts);
    const std::vector<char> file = K55B544File(2, 1);
    ASSERT_EQ(controller.LoadFromBuffer(file.data(), 844), 844);
    EXPECT_FALSE(controller.KindPresent(k55::kVirtualPage));
}

TEST(TSeriesModels, EachModelHasItsFamilysPages) {
    const struct {
        const tseries::Model* model;
        int pages;
        int absent;  // a kind the model lacks (-1: none)
    } cases[] = {
        {&t3bs::kT3BS556, 10, -1},
        {&t3hs::kT3HS742, 9, -1},
        {&t9hs::kT9HS844, 9, -1},
        {&t7bs::kT7BS749, 10, -1},
        {&t9bs::kT9BS570, 9, t7bs::kAboutPage},
        {&k55::kK55T748, 8, k55::kVirtualPage},
    };
    for (const auto& c : cases) {
        tseries::Device device(*c.model, tseries::kEnglishTexts);
        int present = 0;
        // A family numbers its own pages from kFamilyPage on.
        for (int kind = 0; kind < tseries::kFamilyPage + 10; ++kind) present += device.KindPresent(kind) ? 1 : 0;
        EXPECT_EQ(present, c.pages) << c.model->code;
        if (c.absent >= 0) {
            EXPECT_FALSE(device.KindPresent(c.absent)) << c.model->code;
        }
    }
}

// What a model's pages do differently may differ between its builds.
TEST(TSeriesModels, ValuesPerBuild) {
    const struct {
        const tseries::Model* model;
        bool englishLimits, chineseLimits;
    } cases[] = {
        {&t7bs::kT7BS740, true, true},   {&t7bs::kT7BS743, true, true}, {&t7bs::kT7BS749, false, true},
        {&t7bs::kT7BS742, false, false}, {&t9bs::kT9BS578, true, true}, {&t3bs::kT3BS557, false, false},
    };
    for (const auto& c : cases) {
        tseries::Device english(*c.model, tseries::kEnglishTexts);
        tseries::Device chinese(*c.model, tseries::kChineseTexts);
        EXPECT_EQ(english.variant().entryLimits, c.englishLimits) << c.model->code;
        EXPECT_EQ(chinese.variant().entryLimits, c.chineseLimits) << c.model->code;
    }
    // The K55 numeric edits take '+' after an exponent in both builds.
    EXPECT_TRUE(tseries::Device(k55::kK55T757, tseries::kChineseTexts).variant().plusAfterExponent);
    EXPECT_FALSE(tseries::Device(t9bs::kT9BS572, tseries::kEnglishTexts).variant().plusAfterExponent);
}

// The plug-ins as the host loads them: each deliverable's builds and no
// other, each registering its model, sized for its build, cancellable.
TEST(TSeriesModels, ThePlugInsAreBuiltPerDeliverable) {
    std::filesystem::remove(platform::JoinPath(platform::ProgramFolder(), "Config.ini"));
    const std::filesystem::path folder = std::filesystem::path(TAVERIC_BIN_DIR) / "ConfigPlugins";
    for (const Expected& e : tseries_test::NewModels()) {
        for (const bool english : {true, false}) {
            const std::string code = e.model->code;
            const std::filesystem::path file = folder / (code + (english ? "_en.so" : "_cn.so"));
            SCOPED_TRACE(file.filename().string());
            const bool built = english ? e.english : e.chinese;
            ASSERT_EQ(std::filesystem::exists(file), built);
            if (!built) continue;
            void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            ASSERT_NE(handle, nullptr) << dlerror();
            const auto registerInfo = reinterpret_cast<GetRegisterInfoFn>(dlsym(handle, cfg::kGetRegisterInfoExport));
            ASSERT_NE(registerInfo, nullptr);
            std::string name;
            DevManagerFactory factory = nullptr;
            registerInfo(name, &factory);
            EXPECT_EQ(name, code);
            {
                const std::shared_ptr<IDevManager> manager = factory();
                EXPECT_EQ(std::size_t(manager->GetConfigSize()), english ? e.configEnglish : e.configChinese);
                EXPECT_EQ(manager->CanCancelDownload(), 1);
                // A model shows pages once it has their layout.
                EXPECT_EQ(manager->GetPageCount() > 0, e.model->layout != nullptr);
                // Without the settings a download is refused, and the host learns why.
                EXPECT_EQ(manager->Download(nullptr, nullptr, nullptr), cfg::kTransferRefused);
                EXPECT_NE(manager->LastMessage().find("CommitWord"), std::string::npos) << manager->LastMessage();
                // A block that did not move says why, in the build's language.
                CModbusR closed;
                EXPECT_EQ(manager->Upload(&closed, nullptr, nullptr), cfg::kTransferFailed);
                EXPECT_NE(manager->LastMessage().find(english ? "the link is closed" : "连接已关闭"), std::string::npos)
                    << manager->LastMessage();
            }
            dlclose(handle);
        }
    }
}

// A recorder form that states what its blocks cannot hold is refused; in a
// descriptor, where its page layout is a constant, it does not compile.
TEST(RecorderForms, TraitsAreCheckedAgainstTheBlocksThatHoldThem) {
    using tseries::FormTraits;
    using tseries::RecorderPlaces;
    // 20-byte system block, 48-byte input records, four outputs, one serial port.
    const auto g = tseries::BlockTable(tseries::kRecorderG).blocks;
    EXPECT_NO_THROW(RecorderPlaces(g, tseries::kRecorderG.traits, 16));
    EXPECT_ANY_THROW(RecorderPlaces(g, {.channelMode = true, .allOutputRows = true}, 16));
    EXPECT_ANY_THROW(RecorderPlaces(g, {.kDecimalsAt = 48, .allOutputRows = true}, 16));
    EXPECT_ANY_THROW(RecorderPlaces(g, {.fullComm = true, .allOutputRows = true}, 16));
    EXPECT_ANY_THROW(RecorderPlaces(g, tseries::kRecorderG.traits, 15));  // no record a channel
    // Eight outputs and the 40-byte communication block.
    const auto e = tseries::BlockTable(tseries::kRecorderE).blocks;
    EXPECT_NO_THROW(RecorderPlaces(e, tseries::kRecorderE.traits, 16));
    EXPECT_ANY_THROW(RecorderPlaces(e, {.fullComm = true, .allOutputRows = true}, 16));
    EXPECT_ANY_THROW(RecorderPlaces(e, FormTraits{}, 16));
    // A form without a block its pages edit.
    const auto systemOnly = tseries::BlockTable(tseries::ImageForm<1>{{{{40000, 20, 0}}}, {}}).blocks;
    EXPECT_ANY_THROW(RecorderPlaces(systemOnly, FormTraits{}, 16));
    // A longer block whose followers were not moved.
    EXPECT_ANY_THROW(tseries::BlockTable(tseries::ImageForm<2>{{{{40000, 24, 0}, {40200, 20, 20}}}, {}}));
    EXPECT_NO_THROW(tseries::BlockTable(tseries::ImageForm<2>{{{{40000, 24, 0}, {40200, 20, 24}}}, {}}));
}

// The image bytes a form's files leave out lie between its blocks, inside
// the image, and a file form keeps every other image byte.
TEST(RecorderForms, FileGapsLieBetweenTheBlocks) {
    using Form = tseries::ImageForm<2>;
    constexpr std::array<tseries::FormBlock, 2> kBlocks{{{40000, 20, 0}, {40200, 20, 24}}};
    EXPECT_EQ(tseries::BlockTable(Form{kBlocks, {}, {.at = 20, .bytes = 4}}).fileGap.bytes, 4u);
    EXPECT_ANY_THROW(tseries::BlockTable(Form{kBlocks, {}, {.at = 18, .bytes = 4}}));
    EXPECT_ANY_THROW(tseries::BlockTable(Form{kBlocks, {}, {.at = 21, .bytes = 4}}));
    EXPECT_ANY_THROW(tseries::BlockTable(Form{kBlocks, {}, {.at = 44, .bytes = 2}}));
    EXPECT_NO_THROW(tseries::FileForm(40, {.at = 20, .bytes = 4}, 44));
    EXPECT_ANY_THROW(tseries::FileForm(39, {.at = 20, .bytes = 4}, 44));
}

}  // namespace
