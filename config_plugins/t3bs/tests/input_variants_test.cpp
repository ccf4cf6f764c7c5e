// The T3BS input page's three variants: A limits what is typed and keeps
// k's decimals in the record, B limits with k in the precision's decimals,
// C limits nothing but what the 16-bit fields hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "t3bs_models.h"
#include "t3bs_texts.h"
#include "tseries_device.h"

namespace {

using namespace tseries;

constexpr int kTc = 4, kVacuum = 6, kOhm = 2;
constexpr int kK = 3;  // thermocouple K among the TC signals

struct Channel {
    explicit Channel(const Model& model) : device(model, t3bs::EnglishTexts()), page((device.InitDefault(), device)) {}
    std::size_t At() const { return device.model().layout->input.records.at; }
    int16_t Value(std::size_t offset) { return device.image().Get<int16_t>(At() + offset); }
    uint8_t Byte(std::size_t offset) { return device.image().U8(At() + offset); }
    Device device;
    InputPage page;
};

// k typed into variant A keeps the fraction digits typed, at most four, and
// fewer where the instrument's counts need it.
TEST(T3BSInput, VariantAKeepsKsTypedDecimals) {
    const struct {
        const char* typed;
        int16_t k;
        uint8_t decimals;
    } cases[] = {{"2.5", 25, 1}, {"3", 3, 0}, {"1.234567", 12345, 4}, {"5.5555", 5555, 3}, {"-1.5", -15, 1}};
    for (const Model* model : {&t3bs::kT3BS556, &t3bs::kT3BS552}) {
        Channel c(*model);
        for (const auto& e : cases) {
            EXPECT_EQ(c.page.Edit(5049, e.typed).message, "") << e.typed;
            EXPECT_EQ(c.Value(44), e.k) << model->code << " " << e.typed;
            EXPECT_EQ(c.Byte(48), e.decimals) << model->code << " " << e.typed;
        }
        // A new signal type: k = 1 in the precision's decimals.
        ASSERT_EQ(c.page.SelectSignal(1).message, "");  // 4-20mA(+)
        EXPECT_EQ(c.Byte(48), 2);
        EXPECT_EQ(c.Value(44), 100);
        EXPECT_EQ(c.page.View().at(5049).text, "1.00");
    }
}

// Values beyond the limits are stored as the limit in variants A and B; C
// takes what its 16-bit field holds and refuses the rest unchanged.
TEST(T3BSInput, EntryLimitsPerVariant) {
    const struct {
        const Model* model;
        int id;
        const char* typed;
        std::size_t offset;
        bool taken;
        int16_t stored;
    } cases[] = {
        {&t3bs::kT3BS556, 5048, "400", 42, true, 30000},
        {&t3bs::kT3BS558, 5048, "400", 42, true, 30000},
        {&t3bs::kT3BS557, 5048, "300.5", 42, true, 30050},
        {&t3bs::kT3BS557, 5048, "400", 42, false, 10000},
        {&t3bs::kT3BS556, 5047, "-150", 40, true, -9999},
        {&t3bs::kT3BS558, 5050, "-100", 46, true, -9999},
        {&t3bs::kT3BS558, 5049, "350", 44, true, 30000},
        {&t3bs::kT3BS555, 5049, "250.5", 44, true, 25050},
        // Current: the signal within -high .. high (20.000 mA).
        {&t3bs::kT3BS556, 5046, "25", 38, true, 20000},
        {&t3bs::kT3BS556, 5045, "-25", 36, true, -20000},
        {&t3bs::kT3BS557, 5046, "25", 38, true, 25000},
        {&t3bs::kT3BS557, 5046, "33", 38, false, 20000},
    };
    for (const auto& e : cases) {
        Channel c(*e.model);
        SCOPED_TRACE(std::string(e.model->code) + " " + std::to_string(e.id) + " " + e.typed);
        EXPECT_EQ(c.page.Edit(e.id, e.typed).message.empty(), e.taken);
        EXPECT_EQ(c.Value(e.offset), e.stored);
    }
    // Ohm: the signal within low .. high.
    Channel ohm(t3bs::kT3BS558);
    ASSERT_EQ(ohm.page.SelectChannelType(kOhm).message, "");
    EXPECT_EQ(ohm.page.Edit(5045, "-5").message, "");
    EXPECT_EQ(ohm.Value(36), 0);
}

// The vacuum types' view range lies within -9 .. 9.999.
TEST(T3BSInput, VacuumViewRange) {
    Channel c(t3bs::kT3BS558);
    ASSERT_EQ(c.page.SelectChannelType(kVacuum).message, "");
    EXPECT_EQ(c.Byte(29), 2);
    EXPECT_EQ(c.Value(42), 999);
    const struct {
        const char* typed;
        int16_t stored;
    } cases[] = {{"20", 999}, {"-15", -900}, {"5.5", 550}};
    for (const auto& e : cases) {
        EXPECT_EQ(c.page.Edit(5048, e.typed).message, "");
        EXPECT_EQ(c.Value(42), e.stored) << e.typed;
    }
}

// A TC channel's view range lies within its sensor's, in the channel's unit:
// in Fahrenheit the page's own default range stays enterable.
TEST(T3BSInput, SensorLimitsFollowTheUnit) {
    Channel c(t3bs::kT3BS556);
    ASSERT_EQ(c.page.SelectChannelType(kTc).message, "");
    ASSERT_EQ(c.page.SelectSignal(kK).message, "");
    EXPECT_EQ(c.page.Edit(5048, "1500").message, "");
    EXPECT_EQ(c.Value(42), 13720);
    EXPECT_EQ(c.page.Edit(5047, "-300").message, "");
    EXPECT_EQ(c.Value(40), -2000);

    ASSERT_EQ(c.page.Edit(5133, "\uff26").message, "");
    EXPECT_EQ(c.Value(36), -3280);
    EXPECT_EQ(c.Value(42), 25016);
    const struct {
        int id;
        const char* typed;
        std::size_t offset;
        int16_t stored;
    } cases[] = {{5048, "2501.6", 42, 25016},
                 {5047, "-328", 40, -3280},
                 {5048, "3000", 42, 25016},
                 {5047, "-400", 40, -3280},
                 {5048, "1000", 42, 10000}};
    for (const auto& e : cases) {
        EXPECT_EQ(c.page.Edit(e.id, e.typed).message, "") << e.typed;
        EXPECT_EQ(c.Value(e.offset), e.stored) << e.typed;
    }
    // At precision 0 the limits are the same temperatures.
    ASSERT_EQ(c.page.SelectPrecision(0).message, "");
    EXPECT_EQ(c.page.Edit(5048, "3000").message, "");
    EXPECT_EQ(c.Value(42), 2501);
}

// A precision that would carry a value past the counts holds it to them in
// variants A and B and is refused in C, where the field would overflow.
TEST(T3BSInput, PrecisionRescaling) {
    const struct {
        const Model* model;
        bool taken;
        int16_t viewHigh, k;
    } cases[] = {
        {&t3bs::kT3BS556, true, 30000, 100},  // k keeps its own decimals
        {&t3bs::kT3BS558, true, 30000, 1000},
        {&t3bs::kT3BS557, false, 10000, 100},
    };
    for (const auto& e : cases) {
        Channel c(*e.model);
        EXPECT_EQ(c.page.SelectPrecision(3).message.empty(), e.taken) << e.model->code;
        EXPECT_EQ(c.Byte(29), e.taken ? 3 : 2) << e.model->code;
        EXPECT_EQ(c.Value(42), e.viewHigh) << e.model->code;
        EXPECT_EQ(c.Value(44), e.k) << e.model->code;
    }
}

// Tag and unit fill their fields as far as the variant keeps a terminator.
TEST(T3BSInput, TagAndUnitLimits) {
    const struct {
        const Model* model;
        std::size_t tag, unit;
    } cases[] = {
        {&t3bs::kT3BS556, 15, 9}, {&t3bs::kT3BS552, 15, 9}, {&t3bs::kT3BS558, 16, 10}, {&t3bs::kT3BS575, 16, 10}};
    for (const auto& e : cases) {
        Channel c(*e.model);
        EXPECT_EQ(c.page.Edit(5148, "ABCDEFGHIJKLMNOPQRS").message, "");
        EXPECT_EQ(c.device.image().Text(c.At(), 16).size(), e.tag) << e.model->code;
        EXPECT_EQ(c.page.Edit(5133, "abcdefghijkl").message, "");
        EXPECT_EQ(c.device.image().Text(c.At() + 16, 10).size(), e.unit) << e.model->code;
        EXPECT_EQ(c.Byte(26), 0);
    }
}

}  // namespace
