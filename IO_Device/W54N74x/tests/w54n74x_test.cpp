// W54N74x through its exports against the simulated meter: unit selections,
// live values in each byte order and substitute kind, clock and names.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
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

constexpr int kImageSize = 256;

std::vector<uint32_t> LiveWords(IQZConfig* object) {
    // Three 32-bit words are the whole 12-byte record: the rate, then the total's whole part and
    // its thousandths.
    std::vector<uint32_t> words(3);
    EXPECT_EQ(object->GetLiveValues(words.data()), 1);
    return words;
}

// The four bytes of a value as the meter sends them in a byte order (most to
// least significant: 1 b0b1b2b3, 2 b3b2b1b0, 3 b1b0b3b2, else b2b3b0b1).
std::vector<uint16_t> Registers(uint32_t value, int order) {
    const uint8_t m[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    uint8_t b[4];
    // Does the reverse of the module's decoding. For 0x01020304, order 1 gives the registers 0102
    // 0304, order 2 gives 0403 0201, order 3 gives 0201 0403, and the default gives 0304 0102.
    switch (order) {
        case 1: b[0] = m[0], b[1] = m[1], b[2] = m[2], b[3] = m[3]; break;
        case 2: b[3] = m[0], b[2] = m[1], b[1] = m[2], b[0] = m[3]; break;
        case 3: b[1] = m[0], b[0] = m[1], b[3] = m[2], b[2] = m[3]; break;
        default: b[2] = m[0], b[3] = m[1], b[0] = m[2], b[1] = m[3]; break;
    }
    // Each register carries its first byte in the upper half, as Modbus sends it.
    return {uint16_t(b[0] << 8 | b[1]), uint16_t(b[2] << 8 | b[3])};
}

void ReadConfiguration(IQZConfig* object, SimBench& bench) {
    std::atomic<int> progress{0}, cancel{0};
    ASSERT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 0);
    // A complete read ends at 100 here.
    EXPECT_EQ(progress.load(), 100);
}

class W54n74x : public testing::TestWithParam<Line> {
protected:
    LoadedModule module{"W54N74x"};
};

}  // namespace

TEST_P(W54n74x, UnitSelectionsBuildTheImage) {
    struct Case {
        // Written in this order to input registers 115, 116 and 117.
        uint16_t quantity, timeBase, total;
        const char* rate;
        const char* totalText;
    } cases[] = {{1, 2, 1, "m3/h", "m3"}, {0, 0, 3, "L/s", "t"}, {3, 1, 2, "t/min", "kg"}, {4, 1, 9, "", ""}};
    // The last case selects values without a text: quantity 4 empties the whole rate, though time
    // base 1 is valid and gives "/min" with quantity 3. The read still succeeds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        SimBench bench(GetParam(), sim::ConfigureW54N74x, 9, 600);
        bench.slave.writeInput(115, {c.quantity, c.timeBase, c.total});
        ModuleObject object(module);
        ReadConfiguration(object.get(), bench);
        Bytes expected(kImageSize, 0);
        // The interval is stored low byte first: 600 is 0x0258, so the bytes are 58 02.
        expected[0] = 600 & 0xFF;
        expected[1] = 600 >> 8;
        expected[2] = 9;
        // Byte 3 is the channel count.
        expected[3] = 2;
        // The rate text has 16 bytes from offset 5, so the total's text starts at 21. The
        // zero-filled image supplies the rest of both fields.
        std::strcpy(reinterpret_cast<char*>(expected.data() + 5), c.rate);
        std::strcpy(reinterpret_cast<char*>(expected.data() + 21), c.totalText);
        EXPECT_EQ(ImageOf(object.get()), expected);
        EXPECT_EQ(object->GetHeaderParamA(), 600);
        EXPECT_EQ(object->GetHeaderParamB(), 9);
        char unit[16];
        // Returns the field size even when the unit text is empty.
        EXPECT_EQ(object->GetChannelInfo(0, unit, sizeof unit), 16);
        EXPECT_STREQ(unit, c.rate);
    }
}

TEST_P(W54n74x, PollsInEachByteOrder) {
    for (int order : {0, 1, 2, 3}) {
        SCOPED_TRACE(order);
        SimBench bench(GetParam(), sim::ConfigureW54N74x);
        ModuleObject object(module);
        ReadConfiguration(object.get(), bench);
        Bytes image = ImageOf(object.get());
        // Byte 4 of the image selects the byte order; the configuration read leaves it 0, so the
        // test sets it.
        image[4] = static_cast<uint8_t>(order);
        object->SetConfigImage(kImageSize, image.data());
        bench.slave.writeInput(99, Registers(std::bit_cast<uint32_t>(-2.5f), order));
        // The total arrives as two integers, not as a float like the rate: whole units here and
        // thousandths in the next pair.
        bench.slave.writeInput(107, Registers(123, order));
        bench.slave.writeInput(109, Registers(456, order));
        ASSERT_EQ(object->ReadLiveValues(&bench.link, 0), 1);
        const std::vector<uint32_t> words = LiveWords(object.get());
        // The rate is stored in thousandths, -2.5 as -2500, while the total's two words are kept
        // as they came.
        EXPECT_EQ(words, (std::vector<uint32_t>{uint32_t(-2500), 123, 456}));
        double value = 0, fraction = -1;
        EXPECT_EQ(object->ConvertValue(1, reinterpret_cast<const uint8_t*>(words.data()), &value, &fraction), 1);
        // Channel 1 joins its two words: 123 + 456 / 1000.
        EXPECT_DOUBLE_EQ(value, 123.456);
        // The total has no range to be a share of, so its fraction is 0.
        EXPECT_EQ(fraction, 0.0);
        EXPECT_EQ(object->ConvertValue(0, reinterpret_cast<const uint8_t*>(words.data()), &value, &fraction), 1);
        EXPECT_DOUBLE_EQ(value, -2.5);
        double total = 0;
        EXPECT_EQ(object->GetTotals(0, &total), 1);
        EXPECT_DOUBLE_EQ(total, 123.456);
    }
}

TEST_P(W54n74x, FailedPollsShowTheirSubstituteKind) {
    struct Case {
        unsigned kind;
        std::vector<uint32_t> words;
        int code;  // ConvertValue of channel 1
    } cases[] = {
        {0, std::vector<uint32_t>(3, 0x80808080u), 2},
        {5, std::vector<uint32_t>(3, 0x80808080u), 2},
        {4, std::vector<uint32_t>(3, 0x86868686u), 3},
        {6, std::vector<uint32_t>(3, 0x89898989u), 4},
        {2, {1000000, 123, 456}, 1},
        {3, {0, 123, 456}, 1},
        {1, {10000, 123, 456}, 1},
        {7, {10000, 123, 456}, 1},
    };
    // Kinds 0, 4, 5 and 6 overwrite all three words with a marker, which ConvertValue reports as
    // 2, 3 or 4. Kinds 2 and 3 replace only the rate, and 1 and 7 keep the last good record, so
    // the total still converts with code 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SimBench bench(GetParam(), sim::ConfigureW54N74x);
        ModuleObject object(module);
        ReadConfiguration(object.get(), bench);
        ASSERT_EQ(object->ReadLiveValues(&bench.link, 0), 1);  // 10.0, 123, 456 from the fixture
        // Short only for the failed polls: a good poll on a busy machine may take longer.
        bench.link.SetReplyTimeout(300);
        EXPECT_TRUE(PollUntilItFails(bench, object.get(), {sim::Fault::kSilence, 0, 0}, c.kind));
        const std::vector<uint32_t> words = LiveWords(object.get());
        EXPECT_EQ(words, c.words);
        double value = -1;
        // A null fraction is accepted by callers that want only the value.
        EXPECT_EQ(object->ConvertValue(1, reinterpret_cast<const uint8_t*>(words.data()), &value, nullptr), c.code);
    }
}

TEST_P(W54n74x, FaultsAndClock) {
    SimBench bench(GetParam(), sim::ConfigureW54N74x);
    bench.link.SetReplyTimeout(300);
    ModuleObject object(module);
    // Never polled: the live record says "no value".
    EXPECT_EQ(LiveWords(object.get()), std::vector<uint32_t>(3, 0x80808080u));
    std::atomic<int> progress{0}, cancel{1};
    // The cancel flag is already set, so the result is 2 and not the failure code 1.
    EXPECT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 2);
    cancel.store(0);
    bench.server->Inject({sim::Fault::kExceptionReply, 0, sim::kIllegalDataAddress, 3});
    EXPECT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 1);
    EXPECT_EQ(ImageOf(object.get()), Bytes(kImageSize, 0));  // unchanged on failure
    EXPECT_EQ(object->SetDeviceClock(&bench.link), 1);
    {
        std::lock_guard lock(bench.slave.mutex());
        EXPECT_GE(bench.slave.byteMemory()[0xF000], 26);
    }
    // From here on the link is closed, and the calls must report failure in their own codes: 0
    // from SetDeviceClock, 1 from ReadConfigFromDevice.
    bench.link.CloseModbusR();
    EXPECT_EQ(object->SetDeviceClock(&bench.link), 0);
    EXPECT_EQ(object->ReadConfigFromDevice(&bench.link, &progress, &cancel), 1);
    // For a poll 0 means failure, and a null link gives just that.
    EXPECT_EQ(object->ReadLiveValues(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, W54n74x, testing::Values(Line::kSerial, Line::kTcp),
                         [](const auto& info) { return module_host::LineName(info.param); });

TEST(W54n74xModule, NamesLabelsAndInstrumentTextInEachLanguage) {
    LoadedModule module("W54N74x");
    // No bench is needed, since these texts come from the module and the language and not from the
    // instrument.
    ModuleObject object(module);
    struct Case {
        const char* language;
        const char* names[2];
        // Channel 0's label is the name of the total that belongs to it; channel 1 is that total
        // and has an empty label.
        const char* labels[2];
        const char* instrument;
    } cases[] = {
        {"Chinese", {"流量", "流量累积"}, {"流量累积", ""}, "流量表"},
        {"English", {"Flow", "Flow accu"}, {"Flow accu", ""}, "Flow meter"},
        {"Hantlang", {"流量", "流量累積"}, {"流量累積", ""}, "流量表"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        module_host::SetLanguage(c.language);
        char text[16];
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_EQ(object->GetChannelName(channel, text, sizeof text), 16);
            EXPECT_EQ(std::string(text), platform::Utf8ToGbk(c.names[channel]));
            // An empty label still counts as a filled 16-byte field.
            EXPECT_EQ(object->GetChannelLabel(channel, text, sizeof text), 16);
            EXPECT_EQ(std::string(text), platform::Utf8ToGbk(c.labels[channel]));
        }
        // For this meter the alias key is the instrument's text in the chosen language.
        EXPECT_EQ(object->GetAliasKey(text, sizeof text), 16);
        EXPECT_EQ(std::string(text), platform::Utf8ToGbk(c.instrument));
        EXPECT_EQ(object->GetChannelName(2, text, sizeof text), 0);
    }
    module_host::SetLanguage("Deutsch");
    char text[16] = "x";
    // An unknown language writes nothing, so the "x" must survive both calls.
    EXPECT_EQ(object->GetChannelName(0, text, sizeof text), 0);
    EXPECT_EQ(object->GetAliasKey(text, sizeof text), 0);
    EXPECT_STREQ(text, "x");
    // The flow rate's GBK bytes as stored, independent of the converter.
    module_host::SetLanguage("Chinese");
    object->GetChannelName(0, text, sizeof text);
    EXPECT_STREQ(text, "\xC1\xF7\xC1\xBF");
}

TEST(W54n74xModule, HeaderAndCountStayWithinTheRecord) {
    LoadedModule module("W54N74x");
    ModuleObject object(module);
    Bytes image(kImageSize, 0);
    image[3] = 200;  // an image claiming 200 channels
    object->SetConfigImage(kImageSize, image.data());
    // The count is limited to the two channels the record has, whatever the image claims.
    EXPECT_EQ(object->GetChannelCount(), 2);
    // Exactly the 12 bytes of a record; a copy sized by 200 channels would run past it.
    uint32_t live[3];
    EXPECT_EQ(object->GetLiveValues(live), 1);
    _tagQZHostHeader host{};
    EXPECT_EQ(object->InitFileHeader(&host), 28);
    EXPECT_EQ(host.RecordSize, 12);
    EXPECT_EQ(host.WordD, 0);
    Bytes file(28);
    for (size_t i = 0; i < file.size(); ++i) file[i] = uint8_t(0x90 + i);
    EXPECT_EQ(object->FileHeaderToHost(&host, file.data()), 28);
    // Begins as a copy, so the comparison shows that writing the host header back changes no byte.
    Bytes back(file);
    EXPECT_EQ(object->HostHeaderToFile(&host, back.data()), 28);
    EXPECT_EQ(back, file);
}

TEST(W54n74xModule, TextsStayWithinTheCallersBuffer) {
    LoadedModule module("W54N74x");
    ModuleObject object(module);
    // A unit text as an instrument leaves it: GBK, filling its 16-byte field.
    const std::string unit =
        "\xC1\xF7\xC1\xBF"
        "ABCDEFGHIJKL";
    Bytes image(kImageSize, 0);
    image[3] = 2;
    // Copies 16 bytes without a closing 0, so the text ends only where its field does.
    std::memcpy(image.data() + 5, unit.data(), unit.size());
    object->SetConfigImage(kImageSize, image.data());
    module_host::SetLanguage("Chinese");
    using Write = std::function<int(char*, int)>;
    struct Case {
        const char* what;
        Write write;
        // The expected field with enough room: 流量表 is six GBK bytes, padded with ten zeros to 16.
        std::string full;
    } cases[] = {
        {"instrument text", [&](char* out, int capacity) { return object->GetAliasKey(out, capacity); },
         platform::Utf8ToGbk("流量表") + std::string(10, '\0')},
        {"name", [&](char* out, int capacity) { return object->GetChannelName(1, out, capacity); },
         platform::Utf8ToGbk("流量累积") + std::string(8, '\0')},
        {"label", [&](char* out, int capacity) { return object->GetChannelLabel(0, out, capacity); },
         platform::Utf8ToGbk("流量累积") + std::string(8, '\0')},
        {"unit filling its field", [&](char* out, int capacity) { return object->GetChannelInfo(0, out, capacity); },
         unit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four are texts, so the flag is true; the unit that fills its field leaves no room
        // for a closing 0 even at full size.
        bounded_output::ExpectBoundedOutput(c.write, c.full, true);
    }
}
