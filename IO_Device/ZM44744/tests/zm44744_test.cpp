// ZM44744 through its exports against the simulated instrument: identification,
// configuration image, live values with every substitute kind, clock, names.
// Expected images and values are built here from the instrument's layouts.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "bounded_output.h"
#include "module_host.h"
#include "sim/personalities.h"

using module_host::ImageOf;
using module_host::Line;
using module_host::LoadedModule;
using module_host::ModuleObject;
using module_host::PollUntilItFails;
using module_host::SimBench;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr int kImageSize = 2468;

// Input-signal table entries the fixture's types use: decimals, unit (GBK),
// low, high, raw low, raw high.
struct Entry {
    int16_t decimals;
    const char* unit;
    float low, high;
    int16_t rawLow, rawHigh;
};
const Entry kType100{3, "mA", 4, 20, 0, 30000};
const Entry kType101{3, "mA", 0, 20, 0, 30000};
const Entry kType200{2, "V", -5, 5, -30000, 30000};
const Entry kType300{1, "Ohm", 0, 400, 0, 30000};
const Entry kType400{1, "\xA1\xE6", -50, 650, 0, 30000};
const Entry kType600{0, "Hz", 0, 10000, 0, 10000};
const Entry kType1000{0, " ", 0, 1, 0, 1};

// Copies the word in the host's byte order, so the expected images are little-endian on a
// little-endian host. The offset is not checked, so two bytes must be left in the image.
void Put16(Bytes& image, size_t at, uint16_t v) { std::memcpy(image.data() + at, &v, 2); }

// Records are 24 bytes each from byte 68, so channel 1 starts at 92. Clearing the record first
// leaves the unit text zero-padded within bytes 2 to 11, ahead of the range at 12 and the raw
// limits at 20.
void PutRecord(Bytes& image, int channel, const Entry& e) {
    uint8_t* r = image.data() + 68 + 24 * channel;
    std::memset(r, 0, 24);
    std::memcpy(r, &e.decimals, 2);
    std::memcpy(r + 2, e.unit, std::strlen(e.unit));
    std::memcpy(r + 12, &e.low, 4);
    std::memcpy(r + 16, &e.high, 4);
    std::memcpy(r + 20, &e.rawLow, 2);
    std::memcpy(r + 22, &e.rawHigh, 2);
}

// The image the fixture's instrument gives: block A and block B words in
// little-endian order, the records of the types, interval and address.
Bytes FixtureImage(int interval, int address) {
    Bytes image(kImageSize, 0);
    // Words 4 and 5, at image bytes 8 and 10, are the two group counts; 4 + 4 makes the eight
    // channels.
    const uint16_t blockA[11] = {0x0102, 0x0304, 0x0506, 0x0708, 4, 4, 0, 0, 0, 0, 0};
    for (int i = 0; i < 11; ++i) Put16(image, 2 * i, blockA[i]);
    // The last eight words are the signal types of channels 0 to 7 and land at bytes 30 to 45.
    const uint16_t blockB[12] = {0x2122, 0x2324, 0x2526, 0x2728, 100, 200, 400, 1000, 101, 300, 600, 207};
    for (int i = 0; i < 12; ++i) Put16(image, 22 + 2 * i, blockB[i]);
    // Same order as the types in block B, so each record sits at the channel that names its type.
    const Entry* records[7] = {&kType100, &kType200, &kType400, &kType1000, &kType101, &kType300, &kType600};
    for (int c = 0; c < 7; ++c) PutRecord(image, c, *records[c]);  // type 207 has no entry: record stays
    Put16(image, 62, static_cast<uint16_t>(interval));
    Put16(image, 64, static_cast<uint16_t>(address));
    return image;
}

// GetLiveValues takes no buffer size, so count must not be smaller than the object's channel
// count.
std::vector<uint16_t> LiveWords(IQZConfig* object, int count) {
    std::vector<uint16_t> words(static_cast<size_t>(count));
    EXPECT_EQ(object->GetLiveValues(words.data()), 1);
    return words;
}

class Zm44744 : public testing::TestWithParam<Line> {
protected:
    // A fixture member outlives the test body, so the module stays loaded until the objects
    // created in the body are gone.
    LoadedModule module{"ZM44744"};
};

}  // namespace

TEST_P(Zm44744, ReadsTheConfigurationIntoTheImage) {
    // The bench takes the address before the interval, while FixtureImage takes them the other way
    // round.
    SimBench bench(GetParam(), sim::ConfigureZM44744, 7, 300);
    ModuleObject object(module);
    // Progress starts at -1, so the 100 checked below must have been written by the call.
    std::atomic<int> progress{-1}, cancel{0};
    ASSERT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 0);
    EXPECT_EQ(progress.load(), 100);
    EXPECT_EQ(ImageOf(object.get()), FixtureImage(300, 7));
    EXPECT_EQ(object->GetChannelCount(), 8);
    EXPECT_EQ(object->GetHeaderParamA(), 300);
    EXPECT_EQ(object->GetHeaderParamB(), 7);
    // This 300 is the type word of channel 5 and has nothing to do with the interval of the same
    // value.
    EXPECT_EQ(object->GetSignalType(5), 300);
    EXPECT_EQ(object->GetDecimals(0), 3);
    double low = 0, high = 0;
    object->GetRange(1, &low, &high);
    EXPECT_EQ(low, -5.0);
    EXPECT_EQ(high, 5.0);
    char unit[8];
    // The result is the full width of the unit field, not the two bytes of its text.
    EXPECT_EQ(object->GetChannelInfo(2, unit, sizeof unit), 8);
    EXPECT_STREQ(unit, "\xA1\xE6");
}

TEST_P(Zm44744, PollsAndScalesEveryKindOfChannel) {
    SimBench bench(GetParam(), sim::ConfigureZM44744);
    ModuleObject object(module);
    // The image is set directly instead of being read, so the poll is scaled by known records.
    object->SetConfigImage(kImageSize, FixtureImage(60, 1).data());
    bench.slave.writeInput(101 + 7, {0x80A8});  // a marker passes unchanged
    ASSERT_EQ(object->ReadLiveValues(&bench.link, 0), 1);
    // 12 mA, 2.5 V, 253.4 'C as sent, switch 1, open input 0, 400 Ohm, 5000 Hz, marker.
    EXPECT_EQ(LiveWords(object.get(), 8), (std::vector<uint16_t>{12000, 250, 2534, 1, 0, 4000, 5000, 0x80A8}));
    // Eight channels of two bytes fill this buffer exactly.
    uint8_t record[16];
    object->GetLiveValues(record);
    double value = -1, fraction = -1;
    EXPECT_EQ(object->ConvertValue(0, record, &value, &fraction), 1);
    EXPECT_DOUBLE_EQ(value, 12.0);
    // 12 lies halfway between 4 and 20: (12 - 4) / (20 - 4) = 0.5.
    EXPECT_DOUBLE_EQ(fraction, 0.5);
    // Channel 7 holds the marker 0x80A8, which is reported as code 3 with a value of 0 instead of
    // a scaled number.
    EXPECT_EQ(object->ConvertValue(7, record, &value, &fraction), 3);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(object->ConvertValue(8, record, &value, &fraction), 0);  // no such channel
    // The identification ran once, before the first poll only.
    const int requests = bench.server->RequestsReceived();
    ASSERT_EQ(object->ReadLiveValues(&bench.link, 0), 1);
    EXPECT_EQ(bench.server->RequestsReceived(), requests + 1);
}

TEST_P(Zm44744, SwitchModelReadsDiscreteInputs) {
    SimBench bench(GetParam(), sim::ConfigureZM44744);
    {
        std::lock_guard lock(bench.slave.mutex());
        // Six bytes include the terminator, so nothing of the former model text runs on behind the
        // new one. The lock is held because the simulated instrument shares this memory.
        std::memcpy(bench.slave.byteMemory().data(), "Z74PM", 6);
        const uint8_t bits[12] = {1, 0, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0};
        std::memcpy(bench.slave.byteMemory().data() + 0x1000, bits, sizeof bits);
    }
    bench.slave.writeHolding(4, {6, 6});  // 12 channels
    ModuleObject object(module);
    std::atomic<int> progress{0}, cancel{0};
    ASSERT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 0);
    ASSERT_EQ(object->GetChannelCount(), 12);
    // Starts from the eight-channel image and changes what this model alters: the group counts
    // become 6 and 6, and every channel is a switch.
    Bytes expected = FixtureImage(60, 1);
    Put16(expected, 8, 6);
    Put16(expected, 10, 6);
    std::fill(expected.begin() + 22, expected.begin() + 30, 0);  // block B is not read
    // Twelve type words take bytes 30 to 53, still short of the interval at 62. They replace the
    // fixture's eight types, and the new records replace its seven.
    for (int c = 0; c < 12; ++c) {
        Put16(expected, 30 + 2 * c, 1000);
        PutRecord(expected, c, kType1000);
    }
    EXPECT_EQ(ImageOf(object.get()), expected);
    // Reading the configuration does not spare the first poll its own identification, so that poll
    // costs two requests.
    const int before = bench.server->RequestsReceived();
    ASSERT_EQ(object->ReadLiveValues(&bench.link, 0), 1);
    EXPECT_EQ(bench.server->RequestsReceived(), before + 2);  // identification and one function-2 read
    EXPECT_EQ(LiveWords(object.get(), 12), (std::vector<uint16_t>{1, 0, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0}));
}

TEST_P(Zm44744, FailedPollsShowTheirSubstituteKind) {
    struct Case {
        unsigned kind;
        std::vector<uint16_t> words;
    };
    // The readings of the good poll that comes first in each case. Channel 7 has no marker here
    // and reads 0.
    const std::vector<uint16_t> polled{12000, 250, 2534, 1, 0, 4000, 5000, 0};
    // Kinds 2 and 3 give each channel's range end scaled by its decimals: 20 mA with three becomes
    // 20000, -5 V with two becomes -500. Channel 7 has no record and gives 0. Kinds 1 and 9 keep
    // the last readings. The casts are needed because a negative constant may not narrow inside
    // braces.
    const Case cases[] = {
        {0, std::vector<uint16_t>(8, 0x80A7)},
        {5, std::vector<uint16_t>(8, 0x80A7)},
        {4, std::vector<uint16_t>(8, 0x80A8)},
        {6, std::vector<uint16_t>(8, 0x8989)},
        {2, {20000, 500, 6500, 1, 20000, 4000, 10000, 0}},
        {3, {4000, static_cast<uint16_t>(-500), static_cast<uint16_t>(-500), 0, 0, 0, 0, 0}},
        {1, polled},
        {9, polled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SimBench bench(GetParam(), sim::ConfigureZM44744);
        // A new object for each case keeps the words left by one kind from satisfying the next.
        ModuleObject object(module);
        object->SetConfigImage(kImageSize, FixtureImage(60, 1).data());
        // Puts real readings in the buffer first; without them kinds 1 and 9 would have nothing to
        // keep.
        ASSERT_EQ(object->ReadLiveValues(&bench.link, 0), 1);
        // Short only for the failed polls: a good poll on a busy machine may take longer.
        bench.link.SetReplyTimeout(300);
        EXPECT_TRUE(
            PollUntilItFails(bench, object.get(), {sim::Fault::kExceptionReply, 0, sim::kIllegalDataAddress}, c.kind));
        EXPECT_EQ(LiveWords(object.get(), 8), c.words);
        // A null link fails the same way, without touching the link.
        EXPECT_EQ(object->ReadLiveValues(nullptr, c.kind), 0);
        // A second failure in a row must give the same words, so substituting twice does not
        // change the result.
        EXPECT_EQ(LiveWords(object.get(), 8), c.words);
    }
}

// Kind 1 keeps the last words, so on an object without a good poll it exposes what the buffer held
// from the start. That must be the marker 0x80A7, as a zero would pass for a reading.
TEST_P(Zm44744, FreshLiveValuesAreNeverReadings) {
    SimBench bench(GetParam(), sim::ConfigureZM44744);
    bench.link.SetReplyTimeout(300);
    bench.server->Inject({sim::Fault::kSilence, 0, 0, 1});
    ModuleObject object(module);
    object->SetConfigImage(kImageSize, FixtureImage(60, 1).data());
    // The identification fails: nothing is polled and the buffer still says "no value".
    EXPECT_EQ(object->ReadLiveValues(&bench.link, 1), 0);
    EXPECT_EQ(LiveWords(object.get(), 8), std::vector<uint16_t>(8, 0x80A7));
}

TEST_P(Zm44744, ConfigurationFailuresReturnTwo) {
    // Each case prepares its bench to fail at one stage. The lambdas capture nothing, which lets
    // them convert to the plain function pointer.
    struct Case {
        const char* name;
        void (*prepare)(SimBench&);
        int cancel;
    } cases[] = {
        {"cancel", [](SimBench&) {}, 1},
        {"identification silent",
         [](SimBench& b) {
             // Twice: on a serial line the first silence may meet the
             // exchange that brings the fresh line in step.
             b.server->Inject({sim::Fault::kSilence, 0, 0, 2});
         },
         0},
        {"block A exception",
         [](SimBench& b) {
             b.slave.setHandler(0x64, [](sim::Slave&, const sim::Bytes& pdu) -> std::optional<sim::Bytes> {
                 return sim::ExceptionPdu(pdu[0], sim::kIllegalDataAddress);
             });
         },
         0},
        {"block A short",
         [](SimBench& b) {
             // The byte count promises 11 registers and the reply carries two, so trusting the
             // count would read past the data.
             b.slave.setHandler(0x64, [](sim::Slave&, const sim::Bytes&) -> std::optional<sim::Bytes> {
                 return sim::Bytes{0x64, 22, 0, 1, 0, 2};  // claims 22 bytes, carries 4
             });
         },
         0},
        {"too many channels",
         [](SimBench& b) {
             // 10 + 7 is 17, one more than the 16 channels an image can hold.
             b.slave.writeHolding(4, {10, 7});
         },
         0},
        {"closed link", [](SimBench& b) { b.link.CloseModbusR(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimBench bench(GetParam(), sim::ConfigureZM44744);
        bench.link.SetReplyTimeout(300);
        c.prepare(bench);
        ModuleObject object(module);
        // Just the first case starts with the cancel flag set; the others must fail by themselves.
        std::atomic<int> progress{0}, cancel{c.cancel};
        EXPECT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 2);
        // A null link must give the same result whatever the bench was prepared to do.
        EXPECT_EQ(object->ReadConfigFromDevice(nullptr, &progress, &cancel), 2);
    }
}

// A read that fails after block A arrived keeps the image it had, whole.
TEST_P(Zm44744, AReadFailingLateLeavesTheImageUnchanged) {
    struct Case {
        const char* name;
        void (*prepare)(SimBench&);
    } cases[] = {
        // Group counts adding up to 20: refused after block A.
        {"too many channels",
         [](SimBench& b) {
             // The sum decides, not the single counts: each group of 10 would fit into 16
             // channels.
             b.slave.writeHolding(4, {10, 10});
         }},
        {"block B refused",
         [](SimBench& b) {
             // Five channels are acceptable, so the read gets as far as block B. The count differs
             // from the image's eight, so a leaked block A would also show in GetChannelCount.
             b.slave.writeHolding(4, {3, 2});
             b.slave.setHandler(0x66, [](sim::Slave&, const sim::Bytes& pdu) -> std::optional<sim::Bytes> {
                 return sim::ExceptionPdu(pdu[0], sim::kIllegalDataAddress);
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Address 7 and interval 300 differ from the 1 and 60 in the image, so either of them
        // reaching it would show.
        SimBench bench(GetParam(), sim::ConfigureZM44744, 7, 300);
        bench.link.SetReplyTimeout(300);
        // Block A other than the image's, so that any of it reaching the image shows.
        bench.slave.writeHolding(0, {0x5152, 0x5354, 0x5556, 0x5758});
        c.prepare(bench);
        ModuleObject object(module);
        object->SetConfigImage(kImageSize, FixtureImage(60, 1).data());
        // Taken through the object, so the comparison covers the image as the module holds it.
        const Bytes before = ImageOf(object.get());
        const int channels = object->GetChannelCount();
        std::atomic<int> progress{0}, cancel{0};
        EXPECT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 2);
        EXPECT_EQ(ImageOf(object.get()), before);
        EXPECT_EQ(object->GetChannelCount(), channels);
        EXPECT_EQ(object->GetHeaderParamA(), 60);
        EXPECT_EQ(object->GetHeaderParamB(), 1);
    }
}

TEST_P(Zm44744, SetsTheClockWithItsVendorFrame) {
    // CST-8 means eight hours ahead of UTC. A fixed zone makes the expected local time independent
    // of the machine, and tzset puts it into effect for localtime_r. The setting applies to the
    // whole process.
    setenv("TZ", "CST-8", 1);
    tzset();
    SimBench bench(GetParam(), sim::ConfigureZM44744);
    ModuleObject object(module);
    auto fields = [](time_t t) {
        std::tm tm{};
        // tm_year counts from 1900 and tm_mon from 0, so 2024 is sent as 24 and January as 1.
        localtime_r(&t, &tm);
        return Bytes{uint8_t(tm.tm_year - 100), uint8_t(tm.tm_mon + 1), uint8_t(tm.tm_mday),
                     uint8_t(tm.tm_hour),       uint8_t(tm.tm_min),     uint8_t(tm.tm_sec)};
    };
    // The clock is sampled on both sides of the call because a second may pass during it; the
    // frame must match one of the samples.
    const Bytes before = fields(time(nullptr));
    ASSERT_EQ(object->SetDeviceClock(&bench.link), 1);
    const Bytes after = fields(time(nullptr));
    Bytes sent;
    {
        std::lock_guard lock(bench.slave.mutex());
        // The simulated instrument keeps the six bytes of the clock frame from 0x100 on, in the
        // order that fields builds.
        sent.assign(bench.slave.byteMemory().begin() + 0x100, bench.slave.byteMemory().begin() + 0x106);
    }
    EXPECT_TRUE(sent == before || sent == after);
    bench.link.CloseModbusR();
    // Counted after closing, so an unchanged number shows that the refused call sent nothing.
    const int requests = bench.server->RequestsReceived();
    EXPECT_EQ(object->SetDeviceClock(&bench.link), 0);
    EXPECT_EQ(bench.server->RequestsReceived(), requests);
}

// Runs each TEST_P above once per line type. The tests below use a separate suite name because
// they need no instrument.
INSTANTIATE_TEST_SUITE_P(Lines, Zm44744, testing::Values(Line::kSerial, Line::kTcp),
                         [](const auto& info) { return module_host::LineName(info.param); });

TEST(Zm44744Module, ExportsCountObjectsAndNameTheAnalyzer) {
    LoadedModule module("ZM44744");
    char name[16];
    // The fill value makes every byte the export writes visible, and also those it leaves alone.
    std::memset(name, 0x7F, sizeof name);
    module.getAnalyzer(name);
    EXPECT_STREQ(name, "Plotparse");
    // The text has nine characters, so a zero at index 12 shows that the rest of the field is
    // padded.
    EXPECT_EQ(name[12], 0);
    EXPECT_EQ(name[13], 0x7F) << "nothing past the 13 bytes the host must hold";
    IQZConfig* a = nullptr;
    IQZConfig* b = nullptr;
    EXPECT_EQ(module.getConfig(&a), &a);
    module.getConfig(&b);
    // The result is the number of objects still alive: releasing null leaves both, then 1 and 0
    // remain. This relies on the module being freshly loaded with no other object in it.
    EXPECT_EQ(module.releaseConfig(nullptr), 2);
    EXPECT_EQ(module.releaseConfig(a), 1);
    EXPECT_EQ(module.releaseConfig(b), 0);
}

TEST(Zm44744Module, ImagesWithTooManyChannelsAreClamped) {
    LoadedModule module("ZM44744");
    ModuleObject object(module);
    Bytes image = FixtureImage(60, 1);
    // 200 in the first group and 4 in the second add up to 204, which must come down to 16.
    // Sixteen type words end at byte 61, just before the interval.
    Put16(image, 8, 200);
    Put16(image, 16, 65535);
    object->SetConfigImage(kImageSize, image.data());
    EXPECT_EQ(object->GetChannelCount(), 16);
    std::vector<uint16_t> live(16);
    EXPECT_EQ(object->GetLiveValues(live.data()), 1);
    // Kind 2 has to visit the record of each channel, so this runs the clamped count through the
    // range ends as well.
    EXPECT_EQ(object->ReadLiveValues(nullptr, 2), 0);
    // A negative size and a null pointer are tried separately, each with the other argument
    // harmless.
    object->SetConfigImage(-5, image.data());  // ignored
    object->SetConfigImage(10, nullptr);
    EXPECT_EQ(object->GetChannelCount(), 16);
    _tagQZHostHeader host{};
    EXPECT_EQ(object->InitFileHeader(&host), 60);
    // 16 channels of two bytes, so the record size follows the clamped count.
    EXPECT_EQ(host.RecordSize, 32);
    EXPECT_EQ(host.WordD, 4000);
    EXPECT_EQ(host.AliasLength, 32);
    EXPECT_EQ(host.RecordInterval, 60);
    char alias[6];
    EXPECT_EQ(object->GetAliasKey(alias, sizeof alias), 6);
    EXPECT_STREQ(alias, "Alias");
}

TEST(Zm44744Module, NamesInEachLanguage) {
    LoadedModule module("ZM44744");
    ModuleObject object(module);
    object->SetConfigImage(kImageSize, FixtureImage(60, 1).data());
    // Channels count from 0 and names from 1, so channel 6 is 07. The GBK bytes and the digits are
    // separate literals because a hex escape would swallow the digits after it. An unknown
    // language or channel returns 0.
    struct Case {
        const char* language;
        int channel;
        int result;
        const char* name;
    } cases[] = {
        {"English", 0, 16, "Chnl01"},
        {"English", 7, 16, "Chnl08"},
        {"Chinese", 0, 16,
         "\xCD\xA8\xB5\xC0"
         "01"},
        {"Hantlang", 6, 16,
         "\xCD\xA8\xB5\xC0"
         "07"},
        {"Klingon", 0, 0, "untouched"},
        {"English", 8, 0, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.channel);
        module_host::SetLanguage(c.language);
        // Refilled for each case, so a refused call can be seen to leave the buffer alone.
        char out[16] = "untouched";
        EXPECT_EQ(object->GetChannelName(c.channel, out, sizeof out), c.result);
        EXPECT_STREQ(out, c.name);
        EXPECT_EQ(object->GetChannelLabel(c.channel, out, sizeof out), c.result);
    }
}

TEST(Zm44744Module, TextsStayWithinTheCallersBuffer) {
    LoadedModule module("ZM44744");
    ModuleObject object(module);
    object->SetConfigImage(kImageSize, FixtureImage(60, 1).data());
    module_host::SetLanguage("Chinese");
    using Write = std::function<int(char*, int)>;
    // Four GBK bytes and two digits make 6 bytes; ten zeros complete the 16-byte field in the
    // cases below.
    const std::string name =
        "\xCD\xA8\xB5\xC0"
        "07";
    // Each case pairs a call with the complete field it writes, padding included. The length of 6
    // for Alias counts its terminator, and the unit is 2 bytes of text with 6 zeros.
    struct Case {
        const char* what;
        Write write;
        std::string full;
    } cases[] = {
        {"alias key", [&](char* out, int capacity) { return object->GetAliasKey(out, capacity); },
         std::string("Alias", 6)},
        {"name", [&](char* out, int capacity) { return object->GetChannelName(6, out, capacity); },
         name + std::string(10, '\0')},
        {"label", [&](char* out, int capacity) { return object->GetChannelLabel(6, out, capacity); },
         name + std::string(10, '\0')},
        {"unit", [&](char* out, int capacity) { return object->GetChannelInfo(2, out, capacity); },
         "\xA1\xE6" + std::string(6, '\0')},
    };
    // The writers capture the object by reference, so it must stay alive until this loop ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bounded_output::ExpectBoundedOutput(c.write, c.full, true);
    }
}
