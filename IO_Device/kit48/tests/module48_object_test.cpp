// The 48-operation modules without an instrument: exports, images, headers,
// records and value conversion, loaded only through the exports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "bounded_output.h"
#include "meter48_expectations.h"
#include "module_host.h"
#include "sim/models.h"

namespace module48_test {
namespace {

// The model text serves as the test's name, so it has to be unique and made of letters and digits.
std::string Name(const testing::TestParamInfo<const ModelCase*>& info) { return info.param->model; }

// The image a configuration read of the model's simulated meter gives.
Bytes FixtureImage(const ModelCase& model) {
    // The slave is only a store of memory here, with no line attached. It may go at the end of the
    // function because ExpectedImage returns bytes of its own.
    sim::Slave slave(1);
    sim::FindModel(model.model)->configure(slave);
    return ExpectedImage(model, slave);
}

// Asks for the size first and then copies, so the result is always the complete image, whatever
// the number of channels.
Bytes ImageOf(IQZConfig48& config) {
    Bytes image(static_cast<size_t>(config.GetConfigImage(nullptr, 0)));
    config.GetConfigImage(image.data(), static_cast<int>(image.size()));
    return image;
}

// Runs each test once for each model on a new object, without a meter. Tests that need channels
// load FixtureImage first, since a new object has none.
class MeterObject : public testing::TestWithParam<const ModelCase*> {
protected:
    void SetUp() override { UseFixedTimeZone(); }
    const ModelCase& model() const { return *GetParam(); }
    ConfigPtr config_ = NewConfig(GetParam()->model);
};

TEST_P(MeterObject, ExportsNameTheAnalyzerAndCountLiveObjects) {
    const LoadedModule& module = Module(model().model);
    char name[16];
    // The text takes 10 bytes and the module fills 12, so bytes 10 and 11 must be zero. Byte 12
    // keeps the pattern and shows where the writing stops.
    std::memset(name, 0x5A, sizeof name);
    EXPECT_EQ(module.getAnalyzer(name), 0);
    EXPECT_STREQ(name, "Tallyparse");
    EXPECT_EQ(name[11], 0);
    EXPECT_EQ(name[12], 0x5A) << "nothing past the 12 bytes the host must hold";

    // Releasing null releases nothing and only answers the number of live objects. The fixture's
    // own object may be among them, so the test compares differences and not fixed numbers.
    const int live = module.releaseConfig(nullptr);
    IQZConfig48* first = nullptr;
    IQZConfig48* second = nullptr;
    module.getConfig(&first);
    module.getConfig(&second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(module.releaseConfig(nullptr), live + 2);
    EXPECT_EQ(module.releaseConfig(first), live + 1);
    EXPECT_EQ(module.releaseConfig(second), live);
}

TEST_P(MeterObject, AFreshObjectDescribesNothing) {
    // With no channels the image is only its fixed parts: 128 + 64 + 64 bytes.
    EXPECT_EQ(config_->GetConfigImage(nullptr, 0), 256);
    EXPECT_EQ(config_->GetChannelCount(), 0);
    EXPECT_EQ(config_->GetMaxRecordCount(), 262144);
    EXPECT_EQ(config_->Reserved22(), 0);
    EXPECT_EQ(config_->Reserved31(0), 1);
    EXPECT_EQ(config_->Reserved46(), 1);
    Bytes live(128, 0x11);
    EXPECT_EQ(config_->GetLiveValues(live.data(), static_cast<int>(live.size())), 0) << "no reading yet";
    EXPECT_EQ(config_->GetDataFileExt(), model().dataFileExt);
}

TEST_P(MeterObject, ImageRoundTripKeepsEveryByteAndTheEnergies) {
    const Bytes image = FixtureImage(model());
    // The answer is the number of bytes accepted, and 0 means refused.
    ASSERT_EQ(config_->SetConfigImage(static_cast<int>(image.size()), image.data()), static_cast<int>(image.size()));
    ASSERT_EQ(ImageOf(*config_), image);

    struct Case {
        double value;
        std::optional<double> expected;  // what the object keeps; nothing: no value
    };
    // Values are kept as hundredths, so 2e10 becomes 2e12, far above the 40-bit limit of about
    // 5.5e11 but well inside 64 bits. 1e30 becomes 1e32 and fits neither.
    const std::vector<Case> cases = {
        {1234.56, 1234.56},
        {-123.45, -123.45},  // exported energy keeps its sign
        {0.0, 0.0},
        {2e10, model().energy40 ? std::nullopt : std::optional<double>(2e10)},  // beyond 2^40 / 100
        {-2e10, model().energy40 ? std::nullopt : std::optional<double>(-2e10)},
        {1e30, std::nullopt},  // beyond every stored form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        config_->SetEnergyItemValue(1, _tagQZUnusedArgs40{}, c.value);
        // The second object knows nothing but the saved bytes. The mark for "no value" must
        // therefore be part of the image, or the copy would report a number where the original
        // reports none.
        auto copy = NewConfig(model().model);
        const Bytes saved = ImageOf(*config_);
        ASSERT_EQ(copy->SetConfigImage(static_cast<int>(saved.size()), saved.data()), static_cast<int>(saved.size()));
        EXPECT_EQ(ImageOf(*copy), saved);
        for (IQZConfig48* object : {config_.get(), copy.get()}) {
            // Must still be -0.5 when the item has no value, since the getter then leaves the
            // output alone.
            double kept = -0.5;
            EXPECT_EQ(object->GetEnergyItemValue(1, &kept), c.expected ? 1 : 0);
            EXPECT_DOUBLE_EQ(kept, c.expected.value_or(-0.5));
        }
    }
    // NaN is no value: the item keeps what it had.
    config_->SetEnergyItemValue(1, _tagQZUnusedArgs40{}, 5.0);
    config_->SetEnergyItemValue(1, _tagQZUnusedArgs40{}, std::nan(""));
    double kept = 0;
    EXPECT_EQ(config_->GetEnergyItemValue(1, &kept), 1);
    EXPECT_EQ(kept, 5.0);
}

TEST_P(MeterObject, EnergyItemsOutsideTheCountAreRefused) {
    const Bytes image = FixtureImage(model());
    config_->SetConfigImage(static_cast<int>(image.size()), image.data());
    const int items = config_->GetEnergyItemCount();
    double value = 42;
    // One below the first item, one past the last, one past the largest channel count, and far
    // outside. Writing such an item must not change a byte, which the image comparison at the end
    // shows.
    for (int item : {-1, items, 16, 1000}) {
        config_->SetEnergyItemValue(item, _tagQZUnusedArgs40{}, 5.0);
        EXPECT_EQ(config_->GetEnergyItemValue(item, &value), 0) << item;
    }
    EXPECT_EQ(value, 42);
    EXPECT_EQ(ImageOf(*config_), image);
}

TEST_P(MeterObject, SetConfigImageRefusesWhatDoesNotFitAndChangesNothing) {
    const Bytes image = FixtureImage(model());
    config_->SetConfigImage(static_cast<int>(image.size()), image.data());
    // Long enough for 17 channels with 100 bytes to spare, so the count itself is the only reason
    // to refuse it.
    Bytes seventeen(256 + 160 * 17 + 100, 0);
    seventeen[64 + 32] = 17;
    struct Case {
        const char* what;
        int length;
        const uint8_t* data;
    };
    // A good image is already loaded, and each case fails for one reason only. With 4 channels the
    // third case offers 895 of 896 bytes; the fourth ends where the channel records would begin.
    const Case cases[] = {
        {"negative length", -1, image.data()},
        {"null data", 1000, nullptr},
        {"shorter than its channels", static_cast<int>(image.size()) - 1, image.data()},
        {"only two sections", 128, image.data()},
        {"17 channels", static_cast<int>(seventeen.size()), seventeen.data()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(config_->SetConfigImage(c.length, c.data), 0) << c.what;
        // Compared after every case, so that a partly applied image shows at the case that caused
        // it.
        EXPECT_EQ(ImageOf(*config_), image) << c.what;
    }
}

TEST_P(MeterObject, HeaderOperationsUseTheWhole32ByteHeader) {
    // Without a header to fill or read, each of the three answers the header's size.
    EXPECT_EQ(config_->FileHeaderToHost(nullptr), 32);
    EXPECT_EQ(config_->HostHeaderToFile(nullptr), 32);
    EXPECT_EQ(config_->InitFileHeader(nullptr), 32);

    // A fresh object: section D holds no valid date and the interval is 0.
    _tagQZHostHeader48 host;
    // The pattern tells fields set to 0 from fields never written; both would look alike in a
    // zeroed header.
    std::memset(&host, 0x77, sizeof host);
    EXPECT_EQ(config_->FileHeaderToHost(&host), 32);
    EXPECT_EQ(host.StartTime, 0);
    EXPECT_EQ(host.EndTime, 0);
    EXPECT_EQ(host.RecordCount, 0);
    EXPECT_EQ(host.RecordInterval, 0);
    EXPECT_EQ(host.Reserved10[0], 0x77) << "bytes 10 and 11 are never written";

    const Bytes image = FixtureImage(model());
    config_->SetConfigImage(static_cast<int>(image.size()), image.data());
    // The new start time is taken from the clock, so only a lower bound can be given for it.
    const int64_t before = std::time(nullptr);
    _tagQZHostHeader48 fresh;
    std::memset(&fresh, 0x77, sizeof fresh);
    ASSERT_EQ(config_->InitFileHeader(&fresh), 32);
    EXPECT_GE(fresh.StartTime, before);
    // An empty file starts and ends at the same moment, which is why the record count read back
    // below is 0.
    EXPECT_EQ(fresh.EndTime, fresh.StartTime);
    EXPECT_EQ(fresh.ValueSize, 2);
    EXPECT_EQ(fresh.WordG, 262144);
    EXPECT_EQ(fresh.WordF, 262144);
    EXPECT_EQ(fresh.RecordInterval, model().intervalSeconds);
    EXPECT_EQ(fresh.Reserved10[1], 0x77);

    // InitFileHeader also stored its values in the object; reading them back goes through the
    // calendar fields of section D and must give the same second.
    _tagQZHostHeader48 back{};
    ASSERT_EQ(config_->FileHeaderToHost(&back), 32);
    EXPECT_EQ(back.StartTime, fresh.StartTime);
    EXPECT_EQ(back.ValueSize, 2);
    EXPECT_EQ(back.WordG, 262144);
    EXPECT_EQ(back.RecordCount, 0);
    EXPECT_EQ(back.RecordInterval, model().intervalSeconds);

    // Section D as the layout places it: start, end, words, value size, record size.
    const int n = config_->GetChannelCount();
    const Bytes file = ImageOf(*config_);
    const uint8_t* d = &file[static_cast<size_t>(SectionD(n))];
    EXPECT_EQ(d[24], 2);
    // The size of one record, two bytes for each channel: 8 with 4 channels.
    EXPECT_EQ(d[25], 2 * n);
    // Three bytes, low byte first: 262144 is 0x040000, so they are 0, 0 and 4.
    EXPECT_EQ(d[20] | d[21] << 8 | d[22] << 16, 262144);

    // An hour of records, and a header whose end lies before its start.
    _tagQZHostHeader48 hour = fresh;
    hour.EndTime = hour.StartTime + 3600;
    ASSERT_EQ(config_->HostHeaderToFile(&hour), 32);
    ASSERT_EQ(config_->FileHeaderToHost(&back), 32);
    // The time span divided by the interval: 60 records at 60 seconds, 3 at 1200.
    EXPECT_EQ(back.RecordCount, 3600 / model().intervalSeconds);
    // Such a header is still stored and answers 32; only the count derived from it is held at 0
    // instead of going negative.
    hour.EndTime = hour.StartTime - 3600;
    ASSERT_EQ(config_->HostHeaderToFile(&hour), 32);
    ASSERT_EQ(config_->FileHeaderToHost(&back), 32);
    EXPECT_EQ(back.RecordCount, 0);

    // Times the instrument's calendar cannot hold are not written at all.
    const Bytes kept = ImageOf(*config_);
    _tagQZHostHeader48 old = fresh;
    // The year is stored as one byte counted from 2000, so 1990 has no form in it. The answer is
    // 0, and the image stays as it was, with no half-written date.
    old.StartTime = 631152000;  // 1990
    EXPECT_EQ(config_->HostHeaderToFile(&old), 0);
    EXPECT_EQ(ImageOf(*config_), kept);
}

TEST_P(MeterObject, InvalidDatesInSectionDGiveNoTimes) {
    Bytes image = FixtureImage(model());
    // Section D is the last 64 bytes of the image, with the start date in its first 6 bytes and
    // the end date in the next 6.
    const int d = static_cast<int>(image.size()) - 64;
    struct Case {
        const char* what;
        uint8_t fields[6];
    };
    // Each case breaks one field. 2024 is a leap year, so 30 February lies just past its longest
    // form. 2255 is a real date, but its seconds since 1970, about 9.0e9, do not fit in 32 bits.
    const Case cases[] = {
        {"month 13", {26, 13, 1, 0, 0, 0}}, {"day 0", {26, 1, 0, 0, 0, 0}},      {"30 February", {24, 2, 30, 0, 0, 0}},
        {"hour 24", {26, 1, 1, 24, 0, 0}},  {"second 60", {26, 1, 1, 0, 0, 60}}, {"year 2255", {255, 12, 31, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::memcpy(&image[static_cast<size_t>(d)], c.fields, 6);
        const uint8_t valid[6] = {26, 1, 1, 0, 0, 0};
        // The end date stays valid, which shows that the two are judged separately. It also makes
        // sure the count is 0 because the start is missing: a span counted from 0 to this end
        // would be huge.
        std::memcpy(&image[static_cast<size_t>(d + 6)], valid, 6);
        // The image itself is accepted; a bad date only matters when the header is asked for.
        ASSERT_NE(config_->SetConfigImage(static_cast<int>(image.size()), image.data()), 0);
        _tagQZHostHeader48 host{};
        EXPECT_EQ(config_->FileHeaderToHost(&host), 32) << c.what;
        EXPECT_EQ(host.StartTime, 0) << c.what;
        EXPECT_NE(host.EndTime, 0) << c.what;
        EXPECT_EQ(host.RecordCount, 0) << c.what;
    }
}

TEST_P(MeterObject, RecordsCarryTheirFieldsBothWays) {
    const Bytes image = FixtureImage(model());
    config_->SetConfigImage(static_cast<int>(image.size()), image.data());

    // Every field gets a value of its own, so two fields swapped or stored in the same place would
    // show in the comparison.
    _tagQZDeviceSettings settings{};
    settings.SettingsByte0 = 0x38;
    settings.Float4 = 1.5f;
    settings.Float8 = -2.25f;
    settings.Byte12 = 12;
    settings.Byte13 = 13;
    settings.Word14 = 0x1234;  // both bytes of section C 10 come back
    settings.Word16 = 0xBEEF;
    settings.Long20 = -20;
    settings.Long24 = 24;
    settings.Byte28 = 28;
    settings.Byte29 = 29;
    settings.SettingsByte30 = 0x30;
    settings.FactorFlag = 1;
    config_->SetDeviceSettings(settings);
    _tagQZDeviceSettings back;
    // Cleared first, so that the byte-wise comparison below does not meet leftovers where the
    // getter writes nothing.
    std::memset(&back, 0, sizeof back);
    config_->GetDeviceSettings(&back);
    settings.FactorFlag = model().model == "Y8BS574" ? 1 : 0;  // K38J547 has no factor flag
    EXPECT_EQ(std::memcmp(&back, &settings, sizeof back), 0);
    const Bytes after = ImageOf(*config_);
    const int n = config_->GetChannelCount();
    EXPECT_EQ(after[64 + 38], 0x38);
    EXPECT_EQ(after[64 + 39], 0) << "section B 38 is written as 16 bits";
    // Word14 is stored low byte first: 0x1234 becomes 0x34, then 0x12.
    EXPECT_EQ(after[static_cast<size_t>(SectionC(n) + 10)], 0x34);
    EXPECT_EQ(after[static_cast<size_t>(SectionC(n) + 11)], 0x12);
    // The byte that RatioImage sets as the factor flag. K38J547 leaves it at 0 even though the
    // settings passed in had 1.
    EXPECT_EQ(after[static_cast<size_t>(SectionC(n) + 24)], model().model == "Y8BS574" ? 1 : 0);

    _tagQZDeviceInfo info{};
    std::memcpy(info.DeviceBytes, "ABCDEFGH", 8);
    info.DeviceWord = 0x0102;
    info.Address = 7;
    info.RecordInterval = 30;
    info.ChannelCount = n;
    config_->SetDeviceInfo(info);
    _tagQZDeviceInfo read{};
    config_->GetDeviceInfo(&read);
    EXPECT_EQ(std::memcmp(read.DeviceBytes, "ABCDEFGH", 8), 0);
    EXPECT_EQ(read.DeviceWord, 0x0102);
    EXPECT_EQ(read.Address, 7);
    // The interval is now the 30 seconds just set, no longer the one from the image.
    EXPECT_EQ(read.RecordInterval, 30);
    EXPECT_EQ(read.ChannelCount, n);
    EXPECT_EQ(read.EnergyItemCount, config_->GetEnergyItemCount());
    // The record passed in had an empty name, yet the image's name is still there: setting the
    // device information does not touch it.
    EXPECT_EQ(std::memcmp(read.Name, &image[64], 16), 0);
    // A count outside 0 to 16 is ignored, and the number of channels stays as it was.
    for (int bad : {17, -1}) {
        info.ChannelCount = bad;
        config_->SetDeviceInfo(info);
        EXPECT_EQ(config_->GetChannelCount(), n) << bad;
    }

    _tagQZChannelConfig channel{};
    config_->GetChannelConfig(1, &channel);
    EXPECT_EQ(channel.FlagA, image[static_cast<size_t>(128 + 160 + model().flagA)]);
    // The third byte of the lower range limit, at offset 66 of the record. Channel 1 starts at 128
    // + 160 = 288.
    EXPECT_EQ(channel.Decimals, image[128 + 160 + 66]);
    std::memcpy(channel.Name, "renamed", 8);
    channel.ChannelWord = 0x01020304;
    channel.FlagB = 9;
    channel.RangeLo = 12345;  // read-only
    config_->SetChannelConfig(1, channel);
    const Bytes changed = ImageOf(*config_);
    const uint8_t* record = &changed[128 + 160];
    EXPECT_STREQ(reinterpret_cast<const char*>(record), "renamed");
    // Only the low byte, 0x04, is checked, which is enough to show that the word is stored low
    // byte first.
    EXPECT_EQ(record[model().channelWord], 0x04);
    EXPECT_EQ(record[model().flagB], 9);
    // The 24 bytes from offset 64 hold all the range groups. RangeLo was changed above on purpose,
    // and none of it may arrive here.
    EXPECT_EQ(std::memcmp(record + 64, &image[128 + 160 + 64], 24), 0) << "ranges are read-only";
}

TEST_P(MeterObject, ChannelsOutsideTheCountAreEmpty) {
    const Bytes image = FixtureImage(model());
    config_->SetConfigImage(static_cast<int>(image.size()), image.data());
    const int n = config_->GetChannelCount();
    char out[64];
    // Below the first channel, the first one not in use, the first one past the limit of 16, and
    // far outside. The second matters most, as the object could have room for it although it is
    // not in use.
    for (int c : {-1, n, 16, 100000}) {
        SCOPED_TRACE(c);
        std::memset(out, 0x5A, sizeof out);
        EXPECT_EQ(config_->GetChannelName(c, out, sizeof out), 0);
        EXPECT_EQ(config_->GetChannelUnit(c, out, sizeof out), 0);
        // The text getters leave the buffer alone here, so a caller must go by the length 0 and
        // not by the text.
        EXPECT_EQ(out[0], 0x5A);
        EXPECT_EQ(config_->GetChannelParam(c), 0);
        EXPECT_EQ(config_->GetChannelFlagA(c), 0);
        EXPECT_EQ(config_->GetChannelFlagB(c), 0);
        double low = 1;
        // GetRange returns no error; it sets both limits to 0, so these start at 1 to show it.
        double high = 1;
        config_->GetRange(c, &low, &high);
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 0);
        const uint8_t raw[2] = {1, 0};
        double value = 5;
        EXPECT_EQ(config_->ConvertValue(c, raw, &value, nullptr), 0);
        _tagQZChannelConfig channel;
        // Unlike the texts, the channel record is cleared for an unknown channel, so its name must
        // come back empty.
        std::memset(&channel, 0x5A, sizeof channel);
        config_->GetChannelConfig(c, &channel);
        EXPECT_EQ(channel.Name[0], 0);
        // Must be ignored. The comparison after the loop would show a record written outside the
        // channels in use.
        config_->SetChannelConfig(c, channel);
    }
    EXPECT_EQ(ImageOf(*config_), image);
}

// The table holds pointers to objects that live for the whole run, so the fixture can refer to
// them directly.
const ModelCase* const kModels[] = {&Y8BS574Case(), &K38J547Case()};
INSTANTIATE_TEST_SUITE_P(Meters, MeterObject, testing::ValuesIn(kModels), Name);

// An image of 10 channels, channel c with ratio c + 1 and range 0 to 100 (the
// last one 0 to 0), value size 2: what the Y8BS574 conversion sees.
Bytes RatioImage(uint8_t factorFlag, uint8_t valueSize) {
    const int n = 10;
    Bytes image(static_cast<size_t>(256 + 160 * n), 0);
    image[64 + 32] = n;
    for (int c = 0; c < n; ++c) {
        uint8_t* record = &image[static_cast<size_t>(128 + 160 * c)];
        // Only the upper limit is set and the lower one stays 0. Channel 9 gets no width at all,
        // to reach the case where a fraction cannot be divided.
        PutLe16(record + 68, c == n - 1 ? 0 : 100);
        // A different ratio in each channel shows which ones enter a result: 2 can only come from
        // channel 1, and 5 from channel 4.
        PutLe16(record + 104, static_cast<uint16_t>(c + 1));
    }
    image[static_cast<size_t>(SectionC(n) + 24)] = factorFlag;
    image[static_cast<size_t>(SectionD(n) + 24)] = valueSize;
    return image;
}

TEST_P(MeterObject, OutputsStayWithinTheCallersBuffer) {
    const Bytes image = FixtureImage(model());
    ASSERT_NE(config_->SetConfigImage(static_cast<int>(image.size()), image.data()), 0);
    const bool y8 = model().model == "Y8BS574";
    const auto field = [&](size_t at) { return std::string(reinterpret_cast<const char*>(&image[at]), 32); };
    const std::string name0 = field(128);
    // The energy text of Y8BS574 does not come from the image: item 0 is the fixed letter P with
    // zeros up to 32 bytes. K38J547 gives the channel name instead.
    const std::string energyText = y8 ? "P" + std::string(31, '\0') : name0;
    using Write = std::function<int(char*, int)>;
    struct Case {
        const char* what;
        Write write;
        std::string full;
    } texts[] = {
        {"name", [&](char* out, int capacity) { return config_->GetChannelName(0, out, capacity); }, name0},
        {"unit", [&](char* out, int capacity) { return config_->GetChannelUnit(1, out, capacity); },
         field(128 + 160 + 32)},
        {"energy item text", [&](char* out, int capacity) { return config_->GetEnergyItemText(0, out, capacity); },
         energyText},
    };
    for (const Case& c : texts) {
        SCOPED_TRACE(c.what);
        bounded_output::ExpectBoundedOutput(c.write, c.full, true, bounded_output::Answer::kTextLength);
    }

    // The kind record: its byte first, then the text cut as any text; the
    // text's length is the answer.
    const int energyLength = static_cast<int>(strnlen(energyText.data(), energyText.size()));
    struct KindCase {
        int capacity;
        std::string expected;
        int length;
    } kinds[] = {
        {0, "", 0},
        {1, "\x01", 0},
        {2, std::string("\x01\0", 2), 0},
        {33, "\x01" + energyText, energyLength},
        {40, "\x01" + energyText, energyLength},
    };
    for (const KindCase& k : kinds) {
        SCOPED_TRACE(testing::Message() << "kind, capacity " << k.capacity);
        char out[48];
        std::memset(out, 0x5A, sizeof out);
        ASSERT_EQ(config_->GetChannelKind(0, out, k.capacity), k.length);
        EXPECT_EQ(std::string(out, k.expected.size()), k.expected);
        // The first byte behind the expected ones must still hold the pattern, which catches a
        // write of even one byte too many.
        EXPECT_EQ(out[k.expected.size()], 0x5A);
    }
    EXPECT_EQ(config_->GetChannelKind(0, nullptr, 33), 0);

    // The image and the live values: at most the capacity; the image size is
    // answered all the same, so that a caller can size its buffer.
    const int n = config_->GetChannelCount();
    // Nothing, a small part, exactly the image, and more than the image. In the last case the 8
    // spare bytes of the capacity must not be filled up.
    for (int capacity : {0, 5, static_cast<int>(image.size()), static_cast<int>(image.size()) + 8}) {
        SCOPED_TRACE(testing::Message() << "image, capacity " << capacity);
        Bytes out(image.size() + 16, 0x5A);
        ASSERT_EQ(config_->GetConfigImage(out.data(), capacity), static_cast<int>(image.size()));
        const size_t copied = std::min(static_cast<size_t>(capacity), image.size());
        EXPECT_TRUE(std::equal(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(copied), out.begin()));
        EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(copied), out.end(),
                                [](uint8_t b) { return b == 0x5A; }));
        Bytes live(2 * 64 + 8, 0x5A);
        // At most 3 bytes, an odd number, so the limit falls inside a value. The answer is 0
        // because nothing was polled, but the bytes behind the limit are checked all the same.
        EXPECT_EQ(config_->GetLiveValues(live.data(), std::min(capacity, 3)), 0) << "no reading yet";
        const size_t liveCopied = static_cast<size_t>(std::min({capacity, 3, 2 * n}));
        EXPECT_TRUE(std::all_of(live.begin() + static_cast<std::ptrdiff_t>(liveCopied), live.end(),
                                [](uint8_t b) { return b == 0x5A; }));
    }
    EXPECT_EQ(config_->GetLiveValues(nullptr, 128), 0);
}

TEST(Y8BS574Values, ConvertWithTheChannelRatios) {
    struct Case {
        int channel;
        uint16_t raw;
        uint8_t factorFlag;
        uint8_t valueSize;
        int result;
        double value;
        double fraction;
    };
    // The expected numbers are rounded to single precision. Near 196 such a number moves in steps
    // of about 1.5e-5, so without this the rounding alone could use up most of the tolerance of
    // 1e-5.
    const auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    // Channel 2 takes 0xFF38 as 65336, and 3 * 65336 / 1000 is 196.008. Channel 7 takes 0xFFFE as
    // -2 and gives 2 * -2 * 5 / 1000 = -0.02, while its fraction still uses 65534. The factor flag
    // multiplies the 15.0 of channel 4 by 1.732, which is 25.98. With a value size of 1 only the
    // low byte 0xC8 counts, so 200 gives 0.2. A size of 3 is refused.
    const Case cases[] = {
        {0, 1000, 0, 2, 1, f(1.0), f(1000 / 65535.0)},
        {2, 0xFF38, 0, 2, 1, f(3 * 65336 / 1000.0), f(65336 / 65535.0)},  // unsigned for channels 0 to 2
        {4, 300, 0, 2, 1, f(15.0), f(300 / 65535.0)},
        {4, 300, 1, 2, 1, f(15.0 * 1.732), f(300 / 65535.0)},
        {7, 0xFFFE, 0, 2, 1, f(2 * -2 * 5 / 1000.0), f(0xFFFE / 65535.0)},  // R(1) r' R(4)
        {9, 0xFC18, 0, 2, 1, f(-1.0), 0.0},                                 // range 0 to 0: fraction 0
        {0, 0x12C8, 0, 1, 1, f(200 / 1000.0), f(200 / 65535.0)},            // one byte: 0xC8
        {0, 1000, 0, 3, 0, 0.0, 0.0},                                       // no defined width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " raw " << c.raw << " size " << int(c.valueSize));
        auto config = NewConfig("Y8BS574");
        const Bytes image = RatioImage(c.factorFlag, c.valueSize);
        ASSERT_NE(config->SetConfigImage(static_cast<int>(image.size()), image.data()), 0);
        // The raw value is passed as the meter sends it, low byte first.
        const uint8_t raw[2] = {static_cast<uint8_t>(c.raw), static_cast<uint8_t>(c.raw >> 8)};
        double value = 0;
        double fraction = 0;
        ASSERT_EQ(config->ConvertValue(c.channel, raw, &value, &fraction), c.result);
        EXPECT_NEAR(value, c.value, 1e-5);
        EXPECT_NEAR(fraction, c.fraction, 1e-7);
    }
}

TEST(Y8BS574Values, ChannelKindIsTheEnergyItemText) {
    // No image is loaded: these texts are fixed and do not depend on the number of channels.
    auto config = NewConfig("Y8BS574");
    struct Case {
        int channel;
        int result;
        const char* text;
    };
    for (const Case c : {Case{0, 1, "P"}, Case{1, 1, "Q"}, Case{2, 1, "S"}, Case{5, 0, ""}}) {
        char out[33];
        std::memset(out, 0x5A, sizeof out);
        EXPECT_EQ(config->GetChannelKind(c.channel, out, sizeof out), c.result);
        // The kind byte is written even for channel 5, which has no text and gives length 0.
        EXPECT_EQ(out[0], 1);
        EXPECT_STREQ(out + 1, c.text);
    }
}

TEST(K38J547Values, ScaleLinearlyOverTheRange) {
    // These tests have no fixture to set the zone for them.
    UseFixedTimeZone();
    auto config = NewConfig("K38J547");
    Bytes image = FixtureImage(K38J547Case());  // ranges 0..100, 100..0, -40..120
    const int n = 3;
    image[static_cast<size_t>(SectionD(n) + 24)] = 2;
    ASSERT_NE(config->SetConfigImage(static_cast<int>(image.size()), image.data()), 0);
    struct Case {
        int channel;
        uint16_t raw;
        double value;
        double fraction;
    };
    // The value is low + (high - low) * raw / 65535, so channel 2 gives about 40.0012 for 32768.
    // The fraction depends on the raw value alone: in channel 1, whose range runs downwards, raw 0
    // is the value 100 with fraction 0.
    const Case cases[] = {
        {0, 65535, 100.0, 1.0}, {0, 0, 0.0, 0.0},
        {1, 0, 100.0, 0.0},  // low above high
        {1, 65535, 0.0, 1.0},   {2, 32768, -40.0 + 160.0 * 32768 / 65535, static_cast<float>(32768 / 65535.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " raw " << c.raw);
        const uint8_t raw[2] = {static_cast<uint8_t>(c.raw), static_cast<uint8_t>(c.raw >> 8)};
        double value = -1;
        double fraction = -1;
        ASSERT_EQ(config->ConvertValue(c.channel, raw, &value, &fraction), 1);
        // The value is held to 1e-9 and needs double precision, while the fraction is a
        // single-precision number and gets a wider tolerance.
        EXPECT_NEAR(value, c.value, 1e-9);
        EXPECT_NEAR(fraction, c.fraction, 1e-7);
    }
}

TEST(K38J547Values, ChannelKindAndEnergyTextAreTheChannelName) {
    auto config = NewConfig("K38J547");
    const Bytes image = FixtureImage(K38J547Case());
    ASSERT_NE(config->SetConfigImage(static_cast<int>(image.size()), image.data()), 0);
    char out[33];
    std::memset(out, 0x5A, sizeof out);
    // The last of the three channels, at 128 + 320 = 448, so that an index mistaken for 0 would
    // give another name.
    const uint8_t* name = &image[128 + 160 * 2];
    const int length = static_cast<int>(strnlen(reinterpret_cast<const char*>(name), 32));
    ASSERT_GT(length, 0);
    EXPECT_EQ(config->GetChannelKind(2, out, sizeof out), length);
    EXPECT_EQ(out[0], 1);
    // All 32 bytes are compared, so the zeros behind the text have to be copied as well.
    EXPECT_EQ(std::memcmp(out + 1, name, 32), 0);
    char text[40];
    EXPECT_EQ(config->GetEnergyItemText(2, text, sizeof text), length);
    EXPECT_EQ(std::memcmp(text, name, 32), 0);
    // This model has one energy item for each channel, so the count follows the image.
    EXPECT_EQ(config->GetEnergyItemCount(), 3);
    // The first channel past the count has no name to give, so the length is 0.
    EXPECT_EQ(config->GetChannelKind(3, out, sizeof out), 0);
}

}  // namespace
}  // namespace module48_test
