// The T7BS and T9BS input pages without widgets: each model's channel types
// and signals, the factor of the 56-byte records, and the entry limits per
// model and build (a limit taken before the value is narrowed to its field).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_factor.h"
#include "model_cases.h"
#include "pages.h"
#include "tseries_device.h"

namespace {

using namespace tseries;
using t7bs_t9bs_test::kModels;
using t7bs_t9bs_test::ModelCase;

constexpr int kTypes = 5136, kSignals = 5138, kPrecision = 5004, kSignalLow = 5045, kSignalHigh = 5046,
              kViewHigh = 5048, kK = 5049, kB = 5050, kFactor = 5059;
constexpr int kCurrent = 0, kVoltage = 1, kFrequency = 3, kTc = 4, kSqrt = 8;

const ModelCase& CaseOf(const std::string& code) {
    for (const ModelCase& c : kModels)
        if (code == c.model->code) return c;
    throw std::invalid_argument(code);
}

struct Channel {
    explicit Channel(const ModelCase& model, bool english = true)
        : c(model), device(*model.model, model.Texts(english)) {
        device.InitDefault();
        page = std::make_unique<InputPage>(device, t7bs_t9bs::FactorRows(*model.model->layout));
    }
    int16_t S16(std::size_t at) const { return device.image().Get<int16_t>(c.input + at); }
    uint8_t Byte(std::size_t at) const { return device.image().U8(c.input + at); }
    std::vector<std::string> Items(int id) const { return page->View().at(id).items; }

    const ModelCase& c;
    Device device;
    std::unique_ptr<InputPage> page;
};

TEST(InputPages, EachModelOffersItsChannelTypesAndSignals) {
    const struct {
        const char* model;
        std::size_t types;
        std::vector<std::string> frequency, voltage, ohm, sqrt;
    } cases[] = {
        {"T7BS740",
         11,
         {"FR", "FR.", "Pulse"},
         {"0-5V", "1-5V", "0-10V", "20mV", "100mV"},
         {"400Ohm"},
         {"4-20mA", "0-10mA", "0-5V", "1-5V"}},
        {"T7BS749",
         11,
         {"FR", "FR."},
         {"0-5V", "1-5V", "0-10V", "20mV", "100mV"},
         {"400Ohm"},
         {"4-20mA", "0-10mA", "0-5V", "1-5V"}},
        {"T7BS745",
         10,
         {"FR", "FR."},
         {"0-5V", "1-5V", "20mV", "100mV"},
         {"400Ohm"},
         {"4-20mA", "0-10mA", "0-5V", "1-5V"}},
        {"T9BS548",
         10,
         {"FR", "FR."},
         {"0-5V", "1-5V", "0-10V", "20mV", "100mV"},
         {"400\u03a9", "175\u03a9"},
         {"4-20mA", "0-10mA", "0-5V", "1-5V", "0-10V"}},
        {"T9BS572",
         11,
         {"FR", "FR."},
         {"0-5V", "1-5V", "0-10V", "20mV", "100mV"},
         {"400\u03a9", "175\u03a9"},
         {"4-20mA", "0-10mA", "0-5V", "1-5V", "0-10V"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        Channel channel(CaseOf(c.model));
        EXPECT_EQ(channel.Items(kTypes).size(), c.types);
        const std::pair<int, const std::vector<std::string>*> lists[] = {
            {kFrequency, &c.frequency}, {kVoltage, &c.voltage}, {2, &c.ohm}, {kSqrt, &c.sqrt}};
        for (const auto& [type, signals] : lists) {
            channel.page->SelectChannelType(type);
            EXPECT_EQ(channel.Items(kSignals), *signals) << type;
        }
        EXPECT_EQ(channel.Items(kTypes)[kFrequency], std::string(c.model) < "T7BS743~" ? "Fr/Pulse" : "Freq");
    }
}

// The pulse signal counts to 30000 in the 56-byte records; the T7BS current
// input with its own sense reads 4.00 .. 20.00, the T9BS one 4.000 .. 20.000.
TEST(InputPages, SignalRangesFollowTheFamily) {
    Channel t7bs(CaseOf("T7BS740"));
    t7bs.page->SelectChannelType(kFrequency);
    t7bs.page->SelectSignal(2);
    EXPECT_EQ(t7bs.Byte(27), 30);
    EXPECT_EQ(t7bs.S16(38), 30000);
    EXPECT_EQ(t7bs.S16(42), 30000);
    for (const char* model : {"T7BS742", "T9BS575"}) {
        Channel channel(CaseOf(model));
        channel.page->SelectChannelType(kCurrent);
        channel.page->SelectSignal(1);
        EXPECT_EQ(channel.Byte(27), 35);
        const bool t7bs = model[1] == '7';
        EXPECT_EQ(channel.S16(36), t7bs ? 400 : 4000) << model;
        EXPECT_EQ(channel.S16(38), t7bs ? 2000 : 20000) << model;
        EXPECT_EQ(channel.page->View().at(kSignalHigh).text, t7bs ? "20.00" : "20.000") << model;
    }
}

// A new signal type gives k the precision's decimals where the record keeps
// them: k reads 1 with the signal's precision.
TEST(InputPages, ASignalTypeSetsKToOneInThePrecisionsDecimals) {
    for (const char* model : {"T7BS740", "T9BS570", "T9BS574"}) {
        Channel channel(CaseOf(model));
        channel.page->SelectChannelType(kTc);
        EXPECT_EQ(channel.Byte(29), 1);
        EXPECT_EQ(channel.S16(44), 10) << model;
        if (channel.c.inputBytes == 56) {
            EXPECT_EQ(channel.Byte(53), 1);
        }
        if (channel.c.inputBytes == 50) {
            EXPECT_EQ(channel.Byte(48), 1);
        }
        EXPECT_EQ(channel.page->View().at(kK).text, "1.0") << model;
    }
}

TEST(InputPages, TheFactorIsHeldBetweenOneAndItsLargest) {
    Channel channel(CaseOf("T7BS740"));
    EXPECT_FALSE(channel.page->View().at(kFactor).enabled);
    channel.page->SelectChannelType(kFrequency);
    EXPECT_TRUE(channel.page->View().at(5109).visible);
    EXPECT_FALSE(channel.page->View().at(5110).visible);
    const struct {
        const char* typed;
        int32_t stored;
        uint8_t decimals;
    } cases[] = {{"1.23456", 12345, 4}, {"0", 1, 0}, {"-5", 1, 0}, {"5000000", 999999, 0}, {"2.5", 25, 1}};
    for (const auto& c : cases) {
        EXPECT_TRUE(channel.page->Edit(kFactor, c.typed).message.empty()) << c.typed;
        EXPECT_EQ(channel.device.image().Get<int32_t>(channel.c.input + 48), c.stored) << c.typed;
        EXPECT_EQ(channel.Byte(52), c.decimals) << c.typed;
    }
    // Held also past any number a field holds; no finite number is refused
    // with the range the factor is held to.
    EXPECT_TRUE(channel.page->Edit(kFactor, "1e40").message.empty());
    EXPECT_EQ(channel.device.image().Get<uint32_t>(channel.c.input + 48), 999999u);
    for (const char* typed : {"inf", "nan", "1e999"})
        EXPECT_EQ(channel.page->Edit(kFactor, typed).message, "Data over range, plsease set in 1 - 999999!") << typed;
    // A factor the instrument holds outside 1 .. 999999 is marked with that range.
    for (const uint32_t stored : {0u, 1000000u, 0xFFFFFFFFu}) {
        channel.device.image().Set<uint32_t>(channel.c.input + 48, stored);
        const std::string note = channel.page->View().at(kFactor).outOfRange;
        EXPECT_TRUE(note.ends_with("\nData over range, plsease set in 1 - 999999!")) << stored << ": " << note;
    }
    channel.device.image().Set<uint32_t>(channel.c.input + 48, 999999);
    EXPECT_EQ(channel.page->View().at(kFactor).outOfRange, "");
    channel.page->SelectSignal(2);
    EXPECT_TRUE(channel.page->View().at(5110).visible);
    EXPECT_FALSE(channel.page->View().at(5109).visible);
    // The other records have no factor.
    Channel narrow(CaseOf("T7BS742"));
    EXPECT_EQ(narrow.page->View().count(kFactor), 0u);
}

// Per model and build: limited entries are held to the instrument's counts
// and ranges before they are narrowed to 16 bits; the others are refused
// when they do not fit, never stored as another value.
TEST(InputPages, EntriesAreLimitedPerModelAndBuild) {
    for (const ModelCase& c : kModels) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(t7bs_t9bs_test::NameOf(c, english));
            Channel channel(c, english);
            const bool limited = english ? c.english : c.chinese;
            InputPage& page = *channel.page;
            // 40 mA into a 4-20 mA signal of three decimals: 40000 counts.
            const cfg::Outcome signal = page.Edit(kSignalHigh, "40");
            EXPECT_EQ(signal.message.empty(), limited);
            EXPECT_EQ(channel.S16(38), limited ? 20000 : 20000);
            EXPECT_EQ(page.Edit(kSignalLow, "-3").message.empty(), true);
            EXPECT_EQ(channel.S16(36), -3000);
            // 400.00 at two decimals: 40000, beyond the counts.
            const cfg::Outcome view = page.Edit(kViewHigh, "400");
            EXPECT_EQ(view.message.empty(), limited);
            EXPECT_EQ(channel.S16(42), limited ? 30000 : 10000);
            EXPECT_EQ(page.Edit(kB, "-400").message.empty(), limited);
            EXPECT_EQ(channel.S16(46), limited ? -9999 : 0);
            // A precision of three scales 30000 past the counts: held, or refused.
            page.SelectPrecision(3);
            if (limited) {
                EXPECT_EQ(channel.S16(42), 30000);
            }
            EXPECT_EQ(channel.Byte(29), limited ? 3 : 2);
        }
    }
}

// The limits that depend on the channel type (a signal within its own range,
// a TC view range within its sensor's) are the Chinese builds' of the 56-byte
// records; their English builds hold a signal within plus or minus its high.
TEST(InputPages, TheLimitsByChannelTypeDifferBetweenBuilds) {
    for (const bool english : {true, false}) {
        Channel channel(CaseOf("T7BS743"), english);
        channel.page->SelectChannelType(kFrequency);  // FR, 0 .. 1000.0
        EXPECT_TRUE(channel.page->Edit(kSignalLow, "-50").message.empty());
        EXPECT_EQ(channel.S16(36), english ? -500 : 0);
        channel.page->SelectChannelType(kTc);  // S, -50.0 .. 1768.0
        EXPECT_TRUE(channel.page->Edit(kViewHigh, "2000").message.empty());
        EXPECT_EQ(channel.S16(42), english ? 20000 : 17680);
    }
}

TEST(InputPages, AFahrenheitThermocoupleTakesConvertedRanges) {
    Channel channel(CaseOf("T9BS579"));
    channel.page->SelectChannelType(kTc);
    EXPECT_TRUE(channel.page->Edit(5133, "\uff26").message.empty());
    channel.page->SelectSignal(3);  // K
    EXPECT_EQ(channel.S16(36), -3280);
    EXPECT_EQ(channel.S16(38), 25016);
    EXPECT_EQ(channel.S16(40), -3280);
    EXPECT_EQ(channel.S16(42), 25016);
}

}  // namespace
