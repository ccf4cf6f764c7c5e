// The 48-operation modules against the simulated meters through the real
// Wirelink, over a pseudo-terminal and over loopback TCP, loaded only through
// their exports.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "meter48_expectations.h"
#include "module_host.h"
#include "platform/codepage.h"
#include "sim/personalities.h"
#include "sim/recorded_history.h"

namespace module48_test {
namespace {

// One run of the link tests: a model over one kind of line. The pointer refers to a function's
// static object, so it stays valid for the whole run.
struct LinkCase {
    const ModelCase* model;
    Line line;
};

// Test names need to be unique within the suite, so the line is part of them, as in Y8BS574_pty.
std::string Name(const testing::TestParamInfo<LinkCase>& info) {
    return info.param.model->model + (info.param.line == Line::kPty ? "_pty" : "_tcp");
}

// The UTC seconds of calendar fields read as UTC+8 local time.
int64_t Utc(const uint8_t* f) {
    // The year byte counts from 2000 and tm_year from 1900, hence the 100. timegm reads the fields
    // as UTC whatever the process time zone is, and the 8 hours are then taken off: midnight of 1
    // January 2026 becomes 16:00 UTC on 31 December 2025.
    std::tm broken{};
    broken.tm_year = 100 + f[0];
    broken.tm_mon = f[1] - 1;
    broken.tm_mday = f[2];
    broken.tm_hour = f[3];
    broken.tm_min = f[4];
    broken.tm_sec = f[5];
    return timegm(&broken) - 8 * 3600;
}

// Gives each test a simulated meter of its own and a new object of the same model, so memory,
// faults and handlers changed by one test do not reach the next.
class MeterOverLink : public testing::TestWithParam<LinkCase> {
protected:
    // The expected times below are built with a fixed offset of 8 hours, so the zone is set before
    // each test body instead of being taken from the machine.
    void SetUp() override { UseFixedTimeZone(); }
    const ModelCase& model() const { return *GetParam().model; }

    // The energy items read agree with the simulator's registers.
    void ExpectEnergyItems() {
        const std::vector<std::optional<int64_t>> centis = ExpectedEnergyCentis(model(), meter_.slave());
        ASSERT_EQ(config_->GetEnergyItemCount(), static_cast<int>(centis.size()));
        for (size_t i = 0; i < centis.size(); ++i) {
            // The start value shows whether the call wrote anything: an item without a value must
            // answer 0 and leave -0.5 in place. An item with one gives the register value divided
            // by 100, so 12345 reads as 123.45.
            double value = -0.5;
            EXPECT_EQ(config_->GetEnergyItemValue(static_cast<int>(i), &value), centis[i] ? 1 : 0) << i;
            EXPECT_DOUBLE_EQ(value, centis[i] ? static_cast<double>(*centis[i]) / 100.0 : -0.5) << i;
        }
    }

    // Members are destroyed in reverse order, so the object goes before the meter whose link it
    // was given.
    SimulatedMeter meter_{GetParam().model->model, GetParam().line};
    ConfigPtr config_ = NewConfig(GetParam().model->model);
};

TEST_P(MeterOverLink, ReadsTheConfigurationIntoTheImageByteForByte) {
    // Progress grows by 100 / n a channel from where it stood: 3 channels end at 99.
    const int n = ChannelCount(meter_.slave());
    std::atomic<int> progress{5};
    std::atomic<int> cancel{0};
    ASSERT_EQ(config_->ReadConfigFromDevice(&meter_.link(), &progress, &cancel, 0), 0);
    // The division is an integer one, so the end is not always 105: 4 channels give 5 + 25 * 4 =
    // 105, but 3 give 5 + 33 * 3 = 104.
    EXPECT_EQ(progress.load(), 5 + 100 / n * n);

    const Bytes expected = ExpectedImage(model(), meter_.slave());
    // A null buffer with capacity 0 asks for the size only, which is then used to make the buffer
    // for the real copy.
    ASSERT_EQ(config_->GetConfigImage(nullptr, 0), static_cast<int>(expected.size()));
    Bytes image(expected.size());
    config_->GetConfigImage(image.data(), static_cast<int>(image.size()));
    EXPECT_EQ(image, expected);

    EXPECT_EQ(config_->GetRecordInterval(), model().intervalSeconds);
    EXPECT_EQ(config_->GetHeaderParamC(), 1);
    EXPECT_EQ(config_->GetDataFileExt(), model().dataFileExt);
    // The alias is the name at offset 64 of the image, which ends at its first zero byte.
    EXPECT_EQ(std::string(config_->GetAliasText()), std::string(reinterpret_cast<const char*>(&expected[64])));
}

TEST_P(MeterOverLink, GivesChannelNamesAndUnitsAsTheInstrumentsGbkBytes) {
    ASSERT_EQ(config_->ReadConfigFromDevice(&meter_.link(), nullptr, nullptr, 0), 0);
    const std::vector<std::pair<std::string, std::string>> texts =
        model().model == "Y8BS574"
            ? std::vector<std::pair<std::string, std::string>>{{"电压A", "V"},
                                                               {"电流B", "A"},
                                                               {"有功", "kW"},
                                                               {"功率因数", ""}}
            : std::vector<std::pair<std::string, std::string>>{{"电能", "kWh"}, {"水量", "m3"}, {"温度", "℃"}};
    ASSERT_EQ(config_->GetChannelCount(), static_cast<int>(texts.size()));
    for (int c = 0; c < static_cast<int>(texts.size()); ++c) {
        // The buffer is 8 bytes longer than the 32-byte field. The fill pattern makes a missing
        // zero inside the field visible as well as a write behind it.
        char out[40];
        std::memset(out, 0x5A, sizeof out);
        const std::string name = platform::Utf8ToGbk(texts[static_cast<size_t>(c)].first);
        ASSERT_EQ(config_->GetChannelName(c, out, sizeof out), static_cast<int>(name.size())) << c;
        EXPECT_EQ(std::string(out, 32), name + std::string(32 - name.size(), '\0'));
        EXPECT_EQ(out[32], 0x5A) << "nothing past the field";
        const std::string unit = platform::Utf8ToGbk(texts[static_cast<size_t>(c)].second);
        // The buffer still holds the name here, so the unit must clear what is left of it. After a
        // five-byte name a unit of "V" has to give one letter and 31 zeros, and an empty unit 32
        // zeros with length 0.
        ASSERT_EQ(config_->GetChannelUnit(c, out, sizeof out), static_cast<int>(unit.size())) << c;
        EXPECT_EQ(std::string(out, 32), unit + std::string(32 - unit.size(), '\0'));
    }
    if (model().ownName) {
        EXPECT_EQ(std::string(config_->GetAliasText()), platform::Utf8ToGbk("K38J547 电能表 0"));
    }
}

TEST_P(MeterOverLink, UsesTheLinkIntervalWhenAskedWithoutReadingTheIndex) {
    // The 900 seconds differ from the interval of either model, so the result can only have come
    // from the link.
    meter_.link().SetEquipIdentity(1, 900);
    {
        const std::lock_guard lock(meter_.slave().mutex());
        // With a last argument of 0 an index outside the table makes the read fail with 1. A
        // result of 0 with this index in place therefore shows that it played no part.
        meter_.slave().byteMemory()[sim::meter48::kIntervalIndexAddress] = 200;  // no table entry
    }
    ASSERT_EQ(config_->ReadConfigFromDevice(&meter_.link(), nullptr, nullptr, 1), 0);
    EXPECT_EQ(config_->GetRecordInterval(), 900);
}

TEST_P(MeterOverLink, PollsLiveValuesAndEnergyItems) {
    ASSERT_EQ(config_->ReadConfigFromDevice(&meter_.link(), nullptr, nullptr, 0), 0);
    const int n = config_->GetChannelCount();
    ASSERT_EQ(config_->ReadLiveValues(&meter_.link(), 0), 1);
    // Filled with a pattern and larger than any meter here needs, so that the first byte behind
    // the 2 * n copied ones can be checked.
    Bytes live(2 * 64, 0xEE);
    ASSERT_EQ(config_->GetLiveValues(live.data(), static_cast<int>(live.size())), 2 * n);
    const std::vector<uint16_t> registers = meter_.slave().readHolding(model().liveRegister, static_cast<uint16_t>(n));
    for (int c = 0; c < n; ++c) {
        // Each value is two bytes, low byte first: register 0x1234 gives 0x34, then 0x12.
        EXPECT_EQ(live[2 * c], registers[static_cast<size_t>(c)] & 0xFF) << c;
        EXPECT_EQ(live[2 * c + 1], registers[static_cast<size_t>(c)] >> 8) << c;
    }
    EXPECT_EQ(live[2 * n], 0xEE) << "only the channels are copied";
    // A fresh object that only read the configuration converts them: its raw
    // values are two bytes wide until a file header says otherwise.
    for (int c = 0; c < n; ++c) {
        double low = 0, high = 0, value = 0, fraction = -1;
        config_->GetRange(c, &low, &high);
        ASSERT_EQ(config_->ConvertValue(c, &live[static_cast<size_t>(2 * c)], &value, &fraction), 1) << c;
        const double raw = registers[static_cast<size_t>(c)];
        // The fraction is rounded to single precision before it is widened again. The expected
        // number takes the same path, which is what allows an exact comparison. A range without
        // width gives 0 instead of a division by zero.
        EXPECT_EQ(fraction, low == high ? 0.0 : static_cast<double>(static_cast<float>(raw / 65535.0))) << c;
        // What the simulated meter serves reads as a value of its channel.
        if (low < high) {
            EXPECT_GE(value, low) << c;
            EXPECT_LE(value, high) << c;
        }
    }

    ASSERT_EQ(config_->ReadEnergyItems(&meter_.link()), 1);
    ExpectEnergyItems();
    EXPECT_EQ(config_->ReadEnergyItemsEx(&meter_.link(), 0, 0, 0), 1);
}

// A reading the model's stored form cannot hold is kept at its end and reads
// as no value, never as that end; the other items stay readings.
TEST_P(MeterOverLink, AnEnergyReadingTooLargeToStoreIsNoValue) {
    ASSERT_EQ(config_->ReadConfigFromDevice(&meter_.link(), nullptr, nullptr, 0), 0);
    // An energy item takes four registers, so this is the second item. The first one and those
    // behind it keep their old readings and show that only this one is affected.
    const uint16_t item1 = static_cast<uint16_t>(model().energyRegister + 4);
    // The first two values lie outside the 40-bit form but well inside 64 bits, so Y8BS574 must
    // give no value and K38J547 the number itself. The third is the largest 64-bit number, which
    // counts as an end and is refused by both.
    for (const std::vector<uint16_t>& words : {std::vector<uint16_t>{0, 0, 0x0100, 0},       // 2^40
                                               std::vector<uint16_t>{0, 0, 0xFF00, 0xFFFF},  // -2^40
                                               std::vector<uint16_t>{0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF}}) {
        SCOPED_TRACE(testing::Message() << "high word " << words[3]);
        meter_.slave().writeHolding(item1, words);
        // The poll as a whole still succeeds; only the single item is marked as having no value.
        ASSERT_EQ(config_->ReadEnergyItems(&meter_.link()), 1);
        ExpectEnergyItems();
    }
    // Without this a mistake in the expectation could let the loop pass while no item ever lacked
    // a value.
    ASSERT_FALSE(ExpectedEnergyCentis(model(), meter_.slave())[1]) << "the last reading fits no model";
}

TEST_P(MeterOverLink, ReadsTheInstrumentClockIntoTheTimePair) {
    ASSERT_EQ(config_->ReadDeviceTime(&meter_.link()), 1);
    const int64_t clock = Utc(sim::meter48::kStartClock);
    const int interval = model().intervalSeconds;
    // The memory holds 262144 records, so the oldest lies 262143 intervals back, and one interval
    // is added as a margin, or 300 seconds for intervals below a minute. At 60 seconds that is
    // 262142 * 60 = 15728520 seconds before the clock.
    const int64_t earliest = clock - 262143LL * interval + (interval < 60 ? 300 : interval);
    int32_t times[2] = {};
    ASSERT_EQ(config_->GetFileTimes(0, 0, times), 1);
    // The pair is in device-local seconds, 8 hours ahead of UTC, the earliest time first and the
    // clock second.
    EXPECT_EQ(times[0], static_cast<int32_t>(earliest + 8 * 3600));
    EXPECT_EQ(times[1], static_cast<int32_t>(clock + 8 * 3600));
    EXPECT_EQ(config_->GetFileTimes(0, 1, times), 0) << "only the pair 0 exists";
}

TEST_P(MeterOverLink, AnIntervalIndexPastTheTableCountsAsIndexZero) {
    // Here a bad index is not an error: the clock read goes on with entry 0, while a configuration
    // read refuses the same index with 1. The cases are the first index past the model's own
    // table, 12, which is past both tables, and the largest byte.
    for (uint8_t index : {static_cast<uint8_t>(model().badIntervalIndex), uint8_t{12}, uint8_t{255}}) {
        SCOPED_TRACE(int{index});
        {
            const std::lock_guard lock(meter_.slave().mutex());
            meter_.slave().byteMemory()[sim::meter48::kIntervalIndexAddress] = index;
        }
        ASSERT_EQ(config_->ReadDeviceTime(&meter_.link()), 1);
        const int64_t clock = Utc(sim::meter48::kStartClock);
        int32_t times[2] = {};
        ASSERT_EQ(config_->GetFileTimes(0, 0, times), 1);
        // One second is below a minute, so the margin is 300 seconds: the start lies 262143 - 300
        // = 261843 seconds before the clock.
        EXPECT_EQ(times[0], static_cast<int32_t>(clock - 262143 * 1 + 300 + 8 * 3600)) << "index 0 is 1 second";
    }
}

TEST_P(MeterOverLink, SetsTheClockToThePcsLocalTime) {
    // The exact second written is not known, so it is enclosed by two readings of the PC's clock,
    // both taken before the value is read back.
    const int64_t before = std::time(nullptr);
    ASSERT_EQ(config_->SetDeviceClock(&meter_.link()), 1);
    const int64_t after = std::time(nullptr);
    ASSERT_EQ(config_->ReadDeviceTime(&meter_.link()), 1);
    int32_t times[2] = {};
    ASSERT_EQ(config_->GetFileTimes(0, 0, times), 1);
    const int64_t set = times[1] - 8 * 3600;  // device-local back to UTC
    EXPECT_GE(set, before);
    EXPECT_LE(set, after);
}

TEST_P(MeterOverLink, QueriesRecordsFromADeviceLocalTime) {
    ASSERT_EQ(config_->ReadConfigFromDevice(&meter_.link(), nullptr, nullptr, 0), 0);
    const int n = config_->GetChannelCount();
    // The query takes its start in device-local seconds, not UTC, so the 8 hours that Utc removed
    // are added again.
    const int64_t local = Utc(sim::meter48::kStartClock) + 8 * 3600;
    struct Case {
        int capacity;
        int copied;
    };
    const int records = 5;
    // The first capacity holds all 5 records, 40 bytes with 4 channels or 30 with 3. The second
    // cuts the data in the middle of a value, and the query still answers 1.
    for (const Case c : {Case{500, records * 2 * n}, Case{7, 7}}) {
        Bytes destination(static_cast<size_t>(c.capacity) + 16, 0xEE);
        ASSERT_EQ(config_->QueryByTime(&meter_.link(), 0, 0, local, records, destination.data(), c.capacity), 1);
        for (int i = 0; i < c.copied; ++i) {
            // A record is 2 * n bytes, and its time grows by one interval per record. Byte 6 is
            // the low byte of channel 3 in record 0 when there are 4 channels, but of channel 0 in
            // record 1 when there are 3.
            const int64_t time = local + int64_t{i / (2 * n)} * config_->GetRecordInterval();
            const int word = sim::meter48::RecordedWord(time, (i % (2 * n)) / 2);
            EXPECT_EQ(destination[static_cast<size_t>(i)], i % 2 == 0 ? (word & 0xFF) : (word >> 8)) << i;
        }
        // Covers the unused rest of the capacity and the 16 bytes behind it, so a write past the
        // given capacity shows too.
        for (size_t i = static_cast<size_t>(c.copied); i < destination.size(); ++i) {
            ASSERT_EQ(destination[i], 0xEE) << "byte " << i << " of capacity " << c.capacity;
        }
    }
}

// Faults of the instrument or the line: every operation reports failure and
// no reply becomes data.
TEST_P(MeterOverLink, FaultyRepliesGiveTheFailureCodes) {
    ASSERT_EQ(config_->ReadConfigFromDevice(&meter_.link(), nullptr, nullptr, 0), 0);
    // A good reading has to exist first: only then does the loop show that a failed poll withdraws
    // it instead of handing out the old values.
    ASSERT_EQ(config_->ReadLiveValues(&meter_.link(), 0), 1);
    const Bytes image = [&] {
        Bytes bytes(static_cast<size_t>(config_->GetConfigImage(nullptr, 0)));
        config_->GetConfigImage(bytes.data(), static_cast<int>(bytes.size()));
        return bytes;
    }();
    const int n = config_->GetChannelCount();
    for (const auto kind : {sim::Fault::kExceptionReply, sim::Fault::kShortReply, sim::Fault::kSilence}) {
        SCOPED_TRACE(testing::Message() << "fault " << kind);
        meter_.Inject(kind);
        EXPECT_EQ(config_->ReadLiveValues(&meter_.link(), 2), 0);
        Bytes live(2 * 64, 0);
        EXPECT_EQ(config_->GetLiveValues(live.data(), static_cast<int>(live.size())), 0)
            << "a failed poll is not a reading";
        // After a failed poll the bytes of the channels are filled with 0xFF, although the answer
        // is a length of 0.
        for (int c = 0; c < 2 * n; ++c) ASSERT_EQ(live[static_cast<size_t>(c)], 0xFF);
        EXPECT_EQ(config_->ReadEnergyItems(&meter_.link()), 0);
        EXPECT_EQ(config_->ReadDeviceTime(&meter_.link()), 0);
        EXPECT_EQ(config_->SetDeviceClock(&meter_.link()), 0);
        uint8_t destination[500];
        EXPECT_EQ(config_->QueryByTime(&meter_.link(), 0, 0, 1773570030, 3, destination, sizeof destination), 0);
        // The configuration read has its own codes: 0 is success, 1 failure and 2 cancelled. The
        // other operations here answer 1 for success and 0 for failure.
        EXPECT_EQ(config_->ReadConfigFromDevice(&meter_.link(), nullptr, nullptr, 0), 1);
        // Each kind of fault must act alone, so the previous one is removed before the next is
        // injected.
        meter_.server().ClearFaults();
    }
    // Nothing a failed read touched beyond the model text it writes first.
    Bytes after(image.size());
    config_->GetConfigImage(after.data(), static_cast<int>(after.size()));
    EXPECT_EQ(after, image);
    meter_.link().SetReplyTimeout(0);
    EXPECT_EQ(config_->ReadLiveValues(&meter_.link(), 2), 1) << "the link works again";
}

// A read that fails after some steps succeeded keeps the whole image, the
// channel count and the alias of the configuration read before.
TEST_P(MeterOverLink, AReadFailingLateLeavesTheImageUnchanged) {
    ASSERT_EQ(config_->ReadConfigFromDevice(&meter_.link(), nullptr, nullptr, 0), 0);
    const auto imageNow = [&] {
        Bytes bytes(static_cast<size_t>(config_->GetConfigImage(nullptr, 0)));
        config_->GetConfigImage(bytes.data(), static_cast<int>(bytes.size()));
        return bytes;
    };
    const Bytes image = imageNow();
    const int channels = config_->GetChannelCount();
    // A copy of the text, so that the later comparison does not depend on the object's own buffer.
    const std::string alias = config_->GetAliasText();
    // The count is lowered by one below, and at least two channels must remain, or there would be
    // no second block to refuse.
    ASSERT_GE(channels, 3);

    sim::Slave& slave = meter_.slave();
    {
        // A different count, name and first channel block, so that any of them
        // reaching the image shows.
        const std::lock_guard lock(slave.mutex());
        std::vector<uint8_t>& memory = slave.byteMemory();
        memory[sim::meter48::kChannelCountAddress] = static_cast<uint8_t>(channels - 1);
        for (int i = 0; i < 16; ++i) memory[sim::meter48::kNameAddress + i] = static_cast<uint8_t>('a' + i);
        for (int i = 0; i < sim::meter48::kChannelBlockSize; ++i) {
            memory[sim::meter48::kChannelBlocksAddress + i] = static_cast<uint8_t>(0x41 + i % 20);
        }
    }
    // Run after each failure. It compares the whole image first, then the count and the alias
    // through their own getters, which could differ from the image if they were kept apart.
    const auto expectUnchanged = [&] {
        EXPECT_EQ(imageNow(), image);
        EXPECT_EQ(config_->GetChannelCount(), channels);
        EXPECT_EQ(std::string(config_->GetAliasText()), alias);
    };

    {
        SCOPED_TRACE("interval index past the table, after the count and the name");
        uint8_t saved = 0;
        {
            const std::lock_guard lock(slave.mutex());
            saved = slave.byteMemory()[sim::meter48::kIntervalIndexAddress];
            slave.byteMemory()[sim::meter48::kIntervalIndexAddress] = static_cast<uint8_t>(model().badIntervalIndex);
        }
        EXPECT_EQ(config_->ReadConfigFromDevice(&meter_.link(), nullptr, nullptr, 0), 1);
        expectUnchanged();
        const std::lock_guard lock(slave.mutex());
        // The index is put back so that the next part gets past this step and fails at the channel
        // blocks instead.
        slave.byteMemory()[sim::meter48::kIntervalIndexAddress] = saved;
    }
    {
        SCOPED_TRACE("the second channel block refused, after the first arrived");
        // Replaces the meter's answer to function 0x16. Address and count arrive high byte first
        // in bytes 1 to 4 of the request. Reads that start before the second block are answered
        // from memory, later ones with an exception, so the failure falls after the first block
        // was delivered.
        slave.setHandler(0x16, [](sim::Slave& s, const sim::Bytes& pdu) -> std::optional<sim::Bytes> {
            const size_t first = static_cast<size_t>(pdu[1] << 8 | pdu[2]);
            const size_t count = static_cast<size_t>(pdu[3] << 8 | pdu[4]);
            if (first >= sim::meter48::kChannelBlocksAddress + sim::meter48::kChannelBlockSize) {
                return sim::ExceptionPdu(pdu[0], sim::kIllegalDataAddress);
            }
            // A normal reply is the function code, the number of bytes and then the bytes
            // themselves.
            sim::Bytes reply{pdu[0], static_cast<uint8_t>(count)};
            reply.insert(reply.end(), s.byteMemory().begin() + static_cast<std::ptrdiff_t>(first),
                         s.byteMemory().begin() + static_cast<std::ptrdiff_t>(first + count));
            return reply;
        });
        EXPECT_EQ(config_->ReadConfigFromDevice(&meter_.link(), nullptr, nullptr, 0), 1);
        expectUnchanged();
    }
}

// What the instrument holds that the object cannot: refused with failure 1.
TEST_P(MeterOverLink, RefusesConfigurationsTheObjectCannotHold) {
    struct Case {
        const char* what;
        uint16_t address;
        uint8_t value;
    };
    // 17 is the first count above the limit of 16 channels. 255 is the largest byte and would turn
    // into -1 if it were taken as signed.
    const Case cases[] = {
        {"17 channels", sim::meter48::kChannelCountAddress, 17},
        {"255 channels", sim::meter48::kChannelCountAddress, 255},
        {"interval index past the table", sim::meter48::kIntervalIndexAddress,
         static_cast<uint8_t>(model().badIntervalIndex)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::Slave& slave = meter_.slave();
        uint8_t saved = 0;
        {
            const std::lock_guard lock(slave.mutex());
            saved = slave.byteMemory()[c.address];
            slave.byteMemory()[c.address] = c.value;
        }
        // A new object for each case, so that nothing read earlier can hide what the refused read
        // left behind.
        auto fresh = NewConfig(model().model);
        EXPECT_EQ(fresh->ReadConfigFromDevice(&meter_.link(), nullptr, nullptr, 0), 1);
        // A refused count must not show in the object either: its image stays within the 2816
        // bytes of 16 channels.
        EXPECT_LE(fresh->GetChannelCount(), 16);
        EXPECT_LE(fresh->GetConfigImage(nullptr, 0), 256 + 160 * 16);
        const std::lock_guard lock(slave.mutex());
        // Restored so that the next case fails for its own reason only.
        slave.byteMemory()[c.address] = saved;
    }
}

TEST_P(MeterOverLink, RejectsAnInvalidInstrumentClock) {
    meter_.slave().setHandler(0x14, [](sim::Slave&, const sim::Bytes&) -> std::optional<sim::Bytes> {
        // A well-formed reply of 6 bytes whose fields after the year are all out of range: month
        // 13, day 40, hour 25, minute 61 and second 61. The refusal therefore has to come from
        // checking the date, not from the length.
        return sim::Bytes{0x14, 6, 26, 13, 40, 25, 61, 61};
    });
    // Start values other than 0, so that the zeros below prove the pair was written.
    int32_t times[2] = {7, 7};
    EXPECT_EQ(config_->ReadDeviceTime(&meter_.link()), 0);
    ASSERT_EQ(config_->GetFileTimes(0, 0, times), 1);
    EXPECT_EQ(times[0], 0);
    EXPECT_EQ(times[1], 0);
}

TEST_P(MeterOverLink, CancelStopsTheReadWithTwo) {
    // Set before the read begins, so no timing is involved. The answer 2 lets a caller tell a
    // cancelled read from a failed one, which gives 1.
    std::atomic<int> cancel{1};
    EXPECT_EQ(config_->ReadConfigFromDevice(&meter_.link(), nullptr, &cancel, 0), 2);
}

// The cases come from functions whose static objects are made at the first call. Filling this
// table during start-up therefore does not depend on the order in which source files are
// initialised.
const LinkCase kLinkCases[] = {
    {&Y8BS574Case(), Line::kPty},
    {&Y8BS574Case(), Line::kTcp},
    {&K38J547Case(), Line::kPty},
    {&K38J547Case(), Line::kTcp},
};
INSTANTIATE_TEST_SUITE_P(Meters, MeterOverLink, testing::ValuesIn(kLinkCases), Name);

TEST(MeterWithoutLink, DeviceOperationsFailWithoutSending) {
    for (const std::string model : {"Y8BS574", "K38J547"}) {
        SCOPED_TRACE(model);
        auto config = NewConfig(model);
        CModbusR closed;
        uint8_t destination[16];
        // Both a null link and one that was never opened must be refused. The configuration read
        // reports this with 1, the others with 0.
        for (CModbusR* link : {static_cast<CModbusR*>(nullptr), &closed}) {
            EXPECT_EQ(config->ReadConfigFromDevice(link, nullptr, nullptr, 0), 1);
            EXPECT_EQ(config->ReadLiveValues(link, 0), 0);
            EXPECT_EQ(config->ReadEnergyItems(link), 0);
            EXPECT_EQ(config->SetDeviceClock(link), 0);
            EXPECT_EQ(config->ReadDeviceTime(link), 0);
            EXPECT_EQ(config->QueryByTime(link, 0, 0, 1773570030, 1, destination, sizeof destination), 0);
        }
    }
}

}  // namespace
}  // namespace module48_test
