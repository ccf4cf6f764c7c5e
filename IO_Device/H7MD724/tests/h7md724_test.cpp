// H7MD724 through its exports against the simulated computer: the configuration
// memory, live records in both word orders and every substitute kind, totals,
// clock, names and units. Expectations come from the record layouts.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bounded_output.h"
#include "module_host.h"
#include "platform/codepage.h"
#include "sim/personalities.h"

using module_host::ImageOf;
using module_host::Line;
using module_host::LoadedModule;
using module_host::ModuleObject;
using module_host::PollUntilItFails;
using module_host::SimBench;
using Bytes = std::vector<uint8_t>;

namespace {

// Must equal CH7MD724Cfg::kImageSize, which is not included here because the tests work through
// the exports.
constexpr int kImageSize = 1528;

// The live record: channel words at 4..20, totals at 24, 32, 40 (int64).
struct Record {
    // Channel 0 comes fourth in the record, after channels 1 to 3.
    int32_t ch1, ch2, ch3;
    uint32_t ch0;
    // One signed word serves heat and cold: a cold power of 12.5 is stored as -12500.
    int32_t power;
    // Totals are in thousandths: 123456.5 is stored as 123456500.
    int64_t flow, heat, cold;
};

// Copies each field by its record offset, since the struct's own layout differs: ch1 is at 0 here
// but at 4 in the record. Bytes 0 to 3 hold the record's time and are left out.
Record Live(IQZConfig* object) {
    uint8_t bytes[64];
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(object->GetLiveValues(bytes), 1);
    Record r;
    std::memcpy(&r.ch1, bytes + 4, 4);
    std::memcpy(&r.ch2, bytes + 8, 4);
    std::memcpy(&r.ch3, bytes + 12, 4);
    std::memcpy(&r.ch0, bytes + 16, 4);
    std::memcpy(&r.power, bytes + 20, 4);
    std::memcpy(&r.flow, bytes + 24, 8);
    std::memcpy(&r.heat, bytes + 32, 8);
    std::memcpy(&r.cold, bytes + 40, 8);
    return r;
}

void ExpectChannels(const Record& r, std::vector<uint32_t> words) {
    // Compared as unsigned so that substitute patterns such as 0x80800000 and negative readings
    // fit one list. The order is that of the record: channels 1, 2, 3, 0, then power.
    EXPECT_EQ((std::vector<uint32_t>{uint32_t(r.ch1), uint32_t(r.ch2), uint32_t(r.ch3), r.ch0, uint32_t(r.power)}),
              words);
}

// Loads the instrument's configuration through the module.
void ReadConfiguration(IQZConfig* object, SimBench& bench) {
    std::atomic<int> progress{0}, cancel{0};
    // 0 means success here, whereas ReadLiveValues reports it as 1. A failed ASSERT leaves only
    // this helper and the calling test goes on.
    ASSERT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 0);
    EXPECT_EQ(progress.load(), 95);
}

// Each test runs once per line type. The module is a fixture member, so it outlives the
// ModuleObject locals of the test body.
class H7md724 : public testing::TestWithParam<Line> {
protected:
    LoadedModule module{"H7MD724"};
};

}  // namespace

TEST_P(H7md724, TheImageIsTheConfigurationMemory) {
    struct Case {
        int interval;
        uint8_t index;
        int paramA;
    } cases[] = {{60, 0, 60}, {30, 11, 30}, {45, 255, 0}};
    // An interval outside the table still reads successfully: 45 s is stored as index 255, and
    // GetHeaderParamA then answers 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        SimBench bench(GetParam(), sim::ConfigureH7MD724, 1, c.interval);
        Bytes expected(kImageSize);
        {
            std::lock_guard lock(bench.slave.mutex());
            // Neighbouring bytes differ and the pattern repeats only after 256 bytes, so a block
            // stored a few bytes off shows up.
            for (int i = 0; i < kImageSize; ++i) bench.slave.byteMemory()[i] = expected[i] = uint8_t(i * 7 + 3);
        }
        // Byte 914 is the one byte not taken over from memory: the read puts the index of the
        // instrument's interval there.
        expected[914] = c.index;
        ModuleObject object(module);
        // Counted from here so that only the requests of the configuration read enter the
        // difference.
        const int opened = bench.server->RequestsReceived();
        ReadConfiguration(object.get(), bench);
        EXPECT_EQ(ImageOf(object.get()), expected);
        EXPECT_EQ(object->GetHeaderParamA(), c.paramA);
        // Six blocks, and on a serial line one byte more after them that shows
        // the line in step: no answer was taken for another block's.
        EXPECT_EQ(bench.server->RequestsReceived() - opened, GetParam() == Line::kSerial ? 8 : 7);
    }
}

TEST_P(H7md724, PollsTheLiveRecordAndTotals) {
    SimBench bench(GetParam(), sim::ConfigureH7MD724);
    ModuleObject object(module);
    ReadConfiguration(object.get(), bench);
    ASSERT_EQ(object->ReadLiveValues(&bench.link, 0), 1);
    const Record r = Live(object.get());
    // Words are thousandths in record order, so the fourth, 12500, is channel 0 at 12.5.
    ExpectChannels(r, {3250, 80500, 60250, 12500, 42750});
    EXPECT_EQ(r.flow, 123456500);
    EXPECT_EQ(r.heat, 7000250);
    EXPECT_EQ(r.cold, 300125);
    // GetTotals files each total under its channel number, 0, 4 and 5, so the array needs six
    // places.
    double totals[6] = {};
    EXPECT_EQ(object->GetTotals(0, totals), 1);
    EXPECT_DOUBLE_EQ(totals[0], 123456.5);
    EXPECT_DOUBLE_EQ(totals[4], 7000.25);
    EXPECT_DOUBLE_EQ(totals[5], 300.125);
}

// A total the instrument sends as no number, or too large for the record's
// field, is recorded as missing, never as 0 or the field's end.
TEST_P(H7md724, TotalsThatAreNoNumberAreMissing) {
    // The marker for a missing total, the same value the module's header names.
    constexpr int64_t kNoTotal = static_cast<int64_t>(0x8080000000000000ull);
    SimBench bench(GetParam(), sim::ConfigureH7MD724);
    ModuleObject object(module);
    ReadConfiguration(object.get(), bench);
    // High word first: w5 (flow, register 34) NaN, w6 (heat, register 36) 1e17.
    bench.slave.writeHolding(34, {0x7FC0, 0x0000});
    // 0x5BB1A2BC is 1e17 as a float. That would fit an int64, but in thousandths it is 1e20,
    // beyond the limit of about 9.2e18.
    bench.slave.writeHolding(36, {0x5BB1, 0xA2BC});
    ASSERT_EQ(object->ReadLiveValues(&bench.link, 0), 1) << "the poll itself succeeded";
    const Record r = Live(object.get());
    EXPECT_EQ(r.flow, kNoTotal);
    EXPECT_EQ(r.heat, kNoTotal);
    EXPECT_EQ(r.cold, 300125) << "the other totals stay readings";
    // A bad total does not touch the channel words of the same poll.
    ExpectChannels(r, {3250, 80500, 60250, 12500, 42750});
    double totals[6] = {};
    ASSERT_EQ(object->GetTotals(0, totals), 1);
    // NaN compares unequal even to itself, so it takes isnan to see that it was handed out as it
    // came.
    EXPECT_TRUE(std::isnan(totals[0]));
    // Only a lower bound, since a float holds 1e17 inexactly; it shows that the total arrives
    // without the record's limit.
    EXPECT_GT(totals[4], 9e16);
}

TEST_P(H7md724, LowWordFirstAndColdOnly) {
    SimBench bench(GetParam(), sim::ConfigureH7MD724);
    ModuleObject object(module);
    ReadConfiguration(object.get(), bench);
    Bytes image = ImageOf(object.get());
    image[1124] = 0;  // low word first
    image[821] = 1;   // cold only
    // The image is set as a whole, so it was read from the instrument first and only two bytes
    // were changed.
    object->SetConfigImage(kImageSize, image.data());
    // w0 received as 00 00 3F 80 is 1.0; w4 = 12.5 (0x41480000) low word first.
    bench.slave.writeHolding(0, {0x0000, 0x3F80});
    bench.slave.writeHolding(10, {0x0000, 0x4148});
    ASSERT_EQ(object->ReadLiveValues(&bench.link, 0), 1);
    uint8_t record[64];
    object->GetLiveValues(record);
    const Record r = Live(object.get());
    EXPECT_EQ(r.ch0, 1000u);
    // With cold only, the positive 12.5 from the instrument is stored with a minus sign, which
    // marks it as cold.
    EXPECT_EQ(r.power, -12500);
    EXPECT_EQ(r.heat, 0);
    // The record's time matches the time the host set: channel 4 shows no heat, 5 the cold power.
    const int64_t now = 1'773'541'230;
    int local = 0;
    ASSERT_EQ(object->UtcToDeviceTime(now, &local), 1);
    // The record's first four bytes are its device time; ConvertValue compares them with the time
    // given to SetRecordTime, so both must be set before converting.
    std::memcpy(record, &local, 4);
    object->SetRecordTime(now);
    // Starting at -1 makes an output that was never written show up, as 0.0 is an expected result.
    double value = -1, fraction = -1;
    EXPECT_EQ(object->ConvertValue(4, record, &value, &fraction), 1);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(object->ConvertValue(5, record, &value, &fraction), 1);
    EXPECT_DOUBLE_EQ(value, 12.5);
    // The fraction is the value's share of the power range, here 0 to 5000: 12.5 / 5000 = 0.0025.
    EXPECT_DOUBLE_EQ(fraction, 12.5 / 5000.0);
    // One second apart is enough: each of the six channels then gives code 3 in place of a value.
    object->SetRecordTime(now + 1);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(object->ConvertValue(c, record, &value, &fraction), 3) << c;
    // The channel number takes precedence: the time is still wrong, yet channel 6 gives 0 and not
    // 3.
    EXPECT_EQ(object->ConvertValue(6, record, &value, &fraction), 0);
}

TEST_P(H7md724, FailedPollsMarkChannelsAndKeepTotals) {
    struct Case {
        unsigned kind;
        std::vector<uint32_t> words;
    } cases[] = {
        {0, std::vector<uint32_t>(5, 0x80800000u)},         {4, std::vector<uint32_t>(5, 0x86860000u)},
        {6, std::vector<uint32_t>(5, 0x81810000u)},         {2, {5000000, 150000, 150000, 1000000, 5000000}},
        {3, {0, uint32_t(-50000), uint32_t(-50000), 0, 0}}, {1, {3250, 80500, 60250, 12500, 42750}},
    };
    // Kinds 0, 4 and 6 store a marker in each word. Kinds 2 and 3 store the upper and lower range
    // ends, so a temperature range of -50 to 150 gives 150000 or -50000. Kind 1 repeats the last
    // readings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SimBench bench(GetParam(), sim::ConfigureH7MD724);
        ModuleObject object(module);
        ReadConfiguration(object.get(), bench);
        // One good poll must come first, or kind 1 and the totals would have no readings to keep.
        ASSERT_EQ(object->ReadLiveValues(&bench.link, 0), 1);
        // Short only for the failed polls: a good poll on a busy machine may take longer.
        bench.link.SetReplyTimeout(300);
        EXPECT_TRUE(PollUntilItFails(bench, object.get(), {sim::Fault::kShortReply, 0, 0}, c.kind));
        const Record r = Live(object.get());
        ExpectChannels(r, c.words);
        EXPECT_EQ(r.flow, 123456500);  // the totals stay those of the last good poll
        EXPECT_EQ(r.cold, 300125);
    }
}

TEST_P(H7md724, ConfigurationFailures) {
    SimBench bench(GetParam(), sim::ConfigureH7MD724);
    bench.link.SetReplyTimeout(300);
    ModuleObject object(module);
    // The flag is set before the call, so the read ends as cancelled, 2, which callers can tell
    // from a failure, 1.
    std::atomic<int> progress{0}, cancel{1};
    EXPECT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 2);
    cancel.store(0);
    // Refused more often than a block is tried: on a serial line the first
    // refusal may meet the exchange that brings the fresh line in step.
    bench.server->Inject({sim::Fault::kExceptionReply, 0, sim::kIllegalDataAddress, 4});
    EXPECT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 1);
    EXPECT_EQ(object->ReadConfigFromDevice(nullptr, &progress, &cancel), 1);
    // A reply that carries fewer bytes than asked for is no block.
    bench.slave.setHandler(0x23, [](sim::Slave&, const sim::Bytes& pdu) -> std::optional<sim::Bytes> {
        // The count byte pdu[3] repeats the length asked for, but just three data bytes follow, so
        // trusting the count would read past the reply.
        return sim::Bytes{0x23, pdu[3], 1, 2, 3};
    });
    EXPECT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 1);
}

// A read that fails or is cancelled after some blocks arrived keeps the
// image it had, whole.
TEST_P(H7md724, AReadFailingLateLeavesTheImageUnchanged) {
    SimBench bench(GetParam(), sim::ConfigureH7MD724, 1, 30);
    bench.link.SetReplyTimeout(300);
    ModuleObject object(module);
    Bytes image(kImageSize);
    // This pattern and the instrument's i * 11 + 9 agree only where i % 128 is 84, so any block
    // copied too early would be seen.
    for (int i = 0; i < kImageSize; ++i) image[i] = uint8_t(i * 5 + 1);
    image[1124] = 1;
    object->SetConfigImage(kImageSize, image.data());
    const Bytes before = ImageOf(object.get());
    // Byte 914 is 219 here, outside the interval table, so the parameter is 0; taking over the
    // instrument's 30 s would change it.
    const int paramA = object->GetHeaderParamA();
    // Byte 1121 is 230 in this image and 52 in the instrument's memory.
    const int paramB = object->GetHeaderParamB();
    {
        std::lock_guard lock(bench.slave.mutex());
        for (int i = 0; i < kImageSize; ++i) bench.slave.byteMemory()[i] = uint8_t(i * 11 + 9);
    }
    const auto expectUnchanged = [&] {
        EXPECT_EQ(ImageOf(object.get()), before);
        EXPECT_EQ(object->GetHeaderParamA(), paramA);
        EXPECT_EQ(object->GetHeaderParamB(), paramB);
    };

    // The fifth block refused, retries included, after four arrived.
    static int answered = 0;
    // The handler captures nothing, so its counter is static and keeps its value between the
    // serial and TCP runs unless reset.
    answered = 0;
    bench.slave.setHandler(0x23, [](sim::Slave& s, const sim::Bytes& pdu) -> std::optional<sim::Bytes> {
        // Each request from the fifth on is refused, so trying the block again cannot rescue the
        // read.
        if (++answered >= 5) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataAddress);
        // The request carries the offset high byte first and then the length: 02 00 means offset
        // 512.
        const size_t offset = static_cast<size_t>(pdu[1] << 8 | pdu[2]);
        sim::Bytes reply{0x23, pdu[3]};
        reply.insert(reply.end(), s.byteMemory().begin() + static_cast<long>(offset),
                     s.byteMemory().begin() + static_cast<long>(offset + pdu[3]));
        return reply;
    });
    std::atomic<int> progress{0}, cancel{0};
    EXPECT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 1);
    // A lower bound only, so the test does not depend on how often a block is tried.
    EXPECT_GE(answered, 5);
    expectUnchanged();

    // Cancelled after the third block.
    answered = 0;
    static std::atomic<int>* cancelFlag = nullptr;
    // The handler without captures reaches the local cancel flag through this static pointer.
    cancelFlag = &cancel;
    bench.slave.setHandler(0x23, [](sim::Slave& s, const sim::Bytes& pdu) -> std::optional<sim::Bytes> {
        // The reply is sent after this, so the module sees the flag once the block is in.
        if (++answered == 3) cancelFlag->store(1);
        const size_t offset = static_cast<size_t>(pdu[1] << 8 | pdu[2]);
        sim::Bytes reply{0x23, pdu[3]};
        reply.insert(reply.end(), s.byteMemory().begin() + static_cast<long>(offset),
                     s.byteMemory().begin() + static_cast<long>(offset + pdu[3]));
        return reply;
    });
    EXPECT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 2);
    // Exactly three: no further block is requested once the flag is seen.
    EXPECT_EQ(answered, 3);
    expectUnchanged();
}

TEST_P(H7md724, SetsTheClock) {
    SimBench bench(GetParam(), sim::ConfigureH7MD724);
    ModuleObject object(module);
    EXPECT_EQ(object->SetDeviceClock(&bench.link), 1);
    std::lock_guard lock(bench.slave.mutex());
    // Lower bounds only, as the call takes no time argument and the values move on with the real
    // clock.
    EXPECT_GE(bench.slave.byteMemory()[0xF000], 26);  // year - 2000
    EXPECT_GE(bench.slave.byteMemory()[0xF001], 1);   // month
}

INSTANTIATE_TEST_SUITE_P(Lines, H7md724, testing::Values(Line::kSerial, Line::kTcp),
                         [](const auto& info) { return module_host::LineName(info.param); });

TEST(H7md724Module, NamesUnitsAndRangesFromTheImage) {
    LoadedModule module("H7MD724");
    SimBench bench(Line::kTcp, sim::ConfigureH7MD724);
    ModuleObject object(module);
    ReadConfiguration(object.get(), bench);
    struct Case {
        const char* language;
        int channel;
        const char* name;  // UTF-8
        const char* unit;  // UTF-8
    } cases[] = {
        {"English", 0, "Flow", "m3/h"},  {"English", 1, "Freq", "Hz"}, {"English", 2, "Tin", "'C"},
        {"English", 4, "Heat", "GJ/h"},  {"Chinese", 1, "频率", "Hz"}, {"Chinese", 3, "回温", "℃"},
        {"Hantlang", 5, "冷量", "GJ/h"}, {"English", 6, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.channel);
        module_host::SetLanguage(c.language);
        char name[16], unit[8];
        // The return value is the full 16-byte field, not the text's length; a channel beyond the
        // six gives 0.
        EXPECT_EQ(object->GetChannelName(c.channel, name, sizeof name), c.channel < 6 ? 16 : 0);
        // Channel 6 wrote no name, so there is nothing to compare.
        if (c.unit == nullptr) continue;
        EXPECT_EQ(name, platform::Utf8ToGbk(c.name));
        EXPECT_EQ(object->GetChannelInfo(c.channel, unit, sizeof unit), 8);
        EXPECT_EQ(std::string(unit), platform::Utf8ToGbk(c.unit));
    }
    module_host::SetLanguage("Klingon");
    char untouched[16] = "x";
    // An unknown language gives 0 and leaves the buffer as it was, with no fallback to another
    // language.
    EXPECT_EQ(object->GetChannelName(0, untouched, sizeof untouched), 0);
    EXPECT_EQ(object->GetChannelInfo(0, untouched, sizeof untouched), 0);
    EXPECT_STREQ(untouched, "x");

    char alias[6];
    EXPECT_EQ(object->GetAliasKey(alias, sizeof alias), 6);
    // The key has six characters and no closing 0, so the string is built with its length.
    EXPECT_EQ(std::string(alias, 6), "12AF12");
    EXPECT_EQ(object->GetHeaderParamB(), 0x5A);
    double l1, h1, l2, h2;
    object->GetRangeEx(0, &l1, &h1, &l2, &h2);
    EXPECT_EQ((std::vector<double>{l1, h1, l2, h2}), (std::vector<double>{-1.0, 90.0, -1.0, 90.0}));
    object->GetRange(2, &l1, &h1);
    EXPECT_EQ(l1, -50.0);
    EXPECT_EQ(h1, 150.0);

    // Indexes outside their tables: no unit, no interval, no digit.
    Bytes image = ImageOf(object.get());
    // One past the last entry each time: 27 flow units end at 26, twelve intervals at 11,
    // hexadecimal digits at 15.
    image[696] = 27;
    image[914] = 12;
    image[896] = 16;
    object->SetConfigImage(kImageSize, image.data());
    // Needed because the unknown language set above would make GetChannelInfo return 0 whatever
    // the index.
    module_host::SetLanguage("English");
    char unit[8] = "junk";
    // An unknown unit on a valid channel still fills the field and returns 8, with an empty text
    // replacing the junk.
    EXPECT_EQ(object->GetChannelInfo(0, unit, sizeof unit), 8);
    EXPECT_STREQ(unit, "");
    EXPECT_EQ(object->GetHeaderParamA(), 0);
    EXPECT_EQ(object->GetAliasKey(alias, sizeof alias), 6);
    EXPECT_EQ(alias[0], '?');
}

TEST(H7md724Module, HeaderRoundTripKeepsTheFilesOwnBytes) {
    LoadedModule module("H7MD724");
    ModuleObject object(module);
    Bytes file(32);
    // Gives the distinct values 0xC0 to 0xDF, so a byte that is moved or cleared shows.
    for (size_t i = 0; i < file.size(); ++i) file[i] = uint8_t(0xC0 + i);
    _tagQZHostHeader host{};
    EXPECT_EQ(object->FileHeaderToHost(&host, file.data()), 32);
    EXPECT_EQ(host.AliasLength, 0);
    // Starts as a copy of the file, because HostHeaderToFile may leave bytes alone; the test
    // proves that it alters none.
    Bytes back(file);
    EXPECT_EQ(object->HostHeaderToFile(&host, back.data()), 32);
    EXPECT_EQ(back, file);
    EXPECT_EQ(object->InitFileHeader(&host), 32);
    // Record size 64 and 4000 are the values that NewFile supplies for this model.
    EXPECT_EQ(host.RecordSize, 64);
    EXPECT_EQ(host.WordD, 4000);
}

TEST(H7md724Module, TextsStayWithinTheCallersBuffer) {
    LoadedModule module("H7MD724");
    SimBench bench(Line::kTcp, sim::ConfigureH7MD724);
    ModuleObject object(module);
    ReadConfiguration(object.get(), bench);
    module_host::SetLanguage("Chinese");
    using Write = std::function<int(char*, int)>;
    struct Case {
        const char* what;
        Write write;
        // What a large enough buffer receives: 回温 takes four GBK bytes, and twelve zeros fill the
        // 16-byte field.
        std::string full;
        // False for the alias key, which is raw characters without a closing 0 and so follows
        // other rules in a short buffer.
        bool text;
    } cases[] = {
        {"alias key, a raw key", [&](char* out, int capacity) { return object->GetAliasKey(out, capacity); }, "12AF12",
         false},
        {"name", [&](char* out, int capacity) { return object->GetChannelName(3, out, capacity); },
         platform::Utf8ToGbk("回温") + std::string(12, '\0'), true},
        {"label", [&](char* out, int capacity) { return object->GetChannelLabel(3, out, capacity); },
         platform::Utf8ToGbk("回温") + std::string(12, '\0'), true},
        {"unit", [&](char* out, int capacity) { return object->GetChannelInfo(3, out, capacity); },
         "\xA1\xE6" + std::string(6, '\0'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bounded_output::ExpectBoundedOutput(c.write, c.full, c.text);
    }
}
