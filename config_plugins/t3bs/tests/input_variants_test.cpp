// The T3BS input page's three variants: A limits what is typed and keeps
// k's decimals in the record, B limits with k in the precision's decimals,
// C limits nothing but what the 16-bit fields hold. Whatever a row does with
// a number (refuse it with a message, hold it to a signal's range, to the
// counts, to a sensor's, or to 0.0 .. 9.9), typing, pasting, loading and the
// check before a download follow that one rule.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "layout.h"
#include "numedit/key_filter.h"
#include "recorder_forms.h"
#include "t3bs_models.h"
#include "t3bs_texts.h"
#include "tseries_device.h"

namespace {

using namespace tseries;

constexpr int kTc = 4, kVacuum = 6, kOhm = 2, kSqrt = 8;
constexpr int kK = 3;  // thermocouple K among the TC signals

struct Channel {
    explicit Channel(const Model& model) : device(model, t3bs::EnglishTexts()), page((device.InitDefault(), device)) {}
    std::size_t At() const { return device.model().layout->input.records.at; }
    int16_t Value(std::size_t offset) { return device.image().Get<int16_t>(At() + offset); }
    uint8_t Byte(std::size_t offset) { return device.image().U8(At() + offset); }
    std::vector<uint8_t> Record() {
        const auto bytes = device.image().Bytes(At(), device.model().layout->input.records.bytes);
        return {bytes.begin(), bytes.end()};
    }
    Device device;
    InputPage page;
};

// Variant A keeps k's decimals in the record, so only a form that holds
// them takes it, and every other variant only a form without them: in a
// descriptor, variant A on form D, or variant B on form B, does not compile.
// Wherever the record holds k's decimals a new signal gives them the
// precision's, in every family.
TEST(T3BSInput, TheVariantFollowsItsForm) {
    using t3bs::InputVariant;
    static constexpr auto kTableB =
        BlockTable(kRecorderB, std::to_array<FormBlock>({{44400, 1600, 1848}, {46400, 128, 3448}}));
    static constexpr auto kTableD =
        BlockTable(kRecorderD, std::to_array<FormBlock>({{44400, 1600, 1784}, {46400, 128, 3384}}));
    constexpr t3bs::Form kFormB = Over(kTableB, t3bs::Form{.commitRegister = 48500, .bias = 1e-8});
    constexpr t3bs::Form kFormD = Over(kTableD, t3bs::Form{.commitRegister = 48000, .bias = 1e-5});
    EXPECT_TRUE(t3bs::Layout(kFormB, {.input = InputVariant::kA}).input.kDecimalsFromPrecision);
    EXPECT_ANY_THROW(t3bs::Layout(kFormB, {.input = InputVariant::kB}));
    EXPECT_ANY_THROW(t3bs::Layout(kFormB, {.input = InputVariant::kC}));
    EXPECT_ANY_THROW(t3bs::Layout(kFormD, {.input = InputVariant::kA}));
    EXPECT_NO_THROW(t3bs::Layout(kFormD, {.input = InputVariant::kB}));
    EXPECT_NO_THROW(t3bs::Layout(kFormD, {.input = InputVariant::kC}));
    // The T9BS model on form B: the same rule over the same form.
    EXPECT_TRUE(RecorderPlaces(kTableB.blocks, kTableB.traits, 16).input.kDecimalsFromPrecision);
    EXPECT_FALSE(RecorderPlaces(kTableD.blocks, kTableD.traits, 16).input.kDecimalsFromPrecision);
}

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

// One row of the page and what it does with a number.
struct ValuePath {
    const char* what;
    const Model* model;
    void (*setUp)(InputPage&);
    int id;
    std::size_t offset;
    std::size_t width;  // of the stored integer, little-endian
    bool isSigned;
    std::vector<std::pair<const char*, std::optional<int64_t>>> typed;  // stored, or refused
    std::vector<int64_t> loaded;                                        // values an instrument or a file may hold
};

void None(InputPage&) {}

const std::vector<ValuePath>& ValuePaths() {
    static const std::vector<ValuePath> paths = {
        {"a message: variant C's view high past 16 bits",
         &t3bs::kT3BS557,
         None,
         5048,
         42,
         2,
         true,
         {{"400", std::nullopt},
          {"300.5", 30050},
          {"-327.68", -32768},
          {"", std::nullopt},
          {"-", std::nullopt},
          {"1e", std::nullopt},
          {"inf", std::nullopt}},
         {31000, -32768, 32767}},
        {"a message: a signal whose type has no limit, past 16 bits",
         &t3bs::kT3BS556,
         [](InputPage& p) { p.SelectChannelType(kSqrt); },
         5046,
         38,
         2,
         true,
         {{"40", std::nullopt}, {"25", 25000}, {"-32.768", -32768}, {"", std::nullopt}},
         {32767, -32768, 25000}},
        {"held to the signal's range: Current",
         &t3bs::kT3BS556,
         None,
         5046,
         38,
         2,
         true,
         {{"25", 20000},
          {"-25", -20000},
          {"12.5", 12500},
          {"1e40", 20000},
          {"1e999", std::nullopt},
          {"", std::nullopt}},
         {20000, 20001, -20000, -20001, 32767}},
        {"held to the signal's range: Ohm, from its low",
         &t3bs::kT3BS558,
         [](InputPage& p) { p.SelectChannelType(kOhm); },
         5045,
         36,
         2,
         true,
         {{"-5", 0}, {"200", 2000}, {"500", 4000}},
         {0, -1, 4000, 4001}},
        {"held to the counts: variant B's view high",
         &t3bs::kT3BS558,
         None,
         5048,
         42,
         2,
         true,
         {{"400", 30000}, {"-150", -9999}, {"2.5", 250}, {"-", std::nullopt}},
         {30000, 30001, -9999, -10000}},
        {"held to the sensor's range: a K thermocouple",
         &t3bs::kT3BS556,
         [](InputPage& p) {
             p.SelectChannelType(kTc);
             p.SelectSignal(kK);
         },
         5048,
         42,
         2,
         true,
         {{"1500", 13720}, {"-300", -2000}, {"1000.5", 10005}},
         {13720, 13721, -2000, -2001}},
        {"held to the vacuum's -9 .. 9.999",
         &t3bs::kT3BS558,
         [](InputPage& p) { p.SelectChannelType(kVacuum); },
         5048,
         42,
         2,
         true,
         {{"20", 999}, {"-15", -900}, {"5.5", 550}},
         {999, 1000, -900, -901}},
        {"k with its own decimals, held to the counts",
         &t3bs::kT3BS556,
         None,
         5049,
         44,
         2,
         true,
         {{"2.5", 25}, {"400.25", 4002}, {"1e6", 30000}, {"-1000.5", -1000}, {"0.00001", std::nullopt}},
         {100, 30000, 30001, -10000}},
        {"held to 0.0 .. 9.9: the filter",
         &t3bs::kT3BS556,
         None,
         5052,
         30,
         1,
         false,
         {{"10", 99}, {"-1", 0}, {"2.5", 25}, {"9.95", 99}, {"", std::nullopt}, {"nan", std::nullopt}},
         {0, 99, 100, 255}},
        {"held to 0.0 .. 9.9: the cut",
         &t3bs::kT3BS557,
         None,
         5053,
         34,
         2,
         false,
         {{"10", 99}, {"-0.5", 0}, {"0.1", 1}, {"1e40", 99}},
         {99, 100, 65535}},
    };
    return paths;
}

int64_t Stored(const std::vector<uint8_t>& record, const ValuePath& path) {
    uint64_t raw = 0;
    std::memcpy(&raw, record.data() + path.offset, path.width);
    const int bits = static_cast<int>(8 * path.width);
    if (path.isSigned && (raw >> (bits - 1)) != 0) return static_cast<int64_t>(raw) - (int64_t{1} << bits);
    return static_cast<int64_t>(raw);
}

void Load(Channel& c, const ValuePath& path, int64_t value) {
    for (std::size_t i = 0; i < path.width; ++i)
        c.device.image().SetU8(c.At() + path.offset + i, static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
}

// Typed, or pasted over the whole text shown ("," for the point), the same
// text gives the same bytes or the same refusal; what it stores is never
// marked afterwards.
TEST(T3BSInput, TypedAndPastedTakeOnePath) {
    for (const ValuePath& path : ValuePaths()) {
        for (const auto& [text, stored] : path.typed) {
            SCOPED_TRACE(std::string(path.what) + ": " + text);
            Channel typed(*path.model);
            path.setUp(typed.page);
            const std::vector<uint8_t> before = typed.Record();
            const cfg::Outcome outcome = typed.page.Edit(path.id, text);
            EXPECT_EQ(outcome.message.empty(), stored.has_value()) << outcome.message;
            if (stored) {
                EXPECT_EQ(Stored(typed.Record(), path), *stored);
                EXPECT_EQ(typed.page.View().at(path.id).outOfRange, "");
                EXPECT_TRUE(typed.page.OutOfRangeFields(5).empty());
            } else {
                EXPECT_EQ(typed.Record(), before);
            }

            Channel pasted(*path.model);
            path.setUp(pasted.page);
            std::u32string clipboard;
            for (const char* at = text; *at != 0; ++at) clipboard += *at == '.' ? U',' : static_cast<char32_t>(*at);
            const std::string shown = pasted.page.View().at(path.id).text;
            const auto edited = numedit::InsertAsTyped(pasted.page.Form(), shown, {0, shown.size()}, clipboard);
            // Nothing to paste, or letters the filter swallows: the text stays.
            if (!edited) continue;
            EXPECT_EQ(edited->text, text);
            EXPECT_EQ(pasted.page.Edit(path.id, edited->text).message, outcome.message);
            EXPECT_EQ(pasted.Record(), typed.Record());
        }
    }
}

// A value an upload or a file brings is marked, and named by the check before
// a download, exactly when typing the text it shows would store another value
// or be refused.
TEST(T3BSInput, LoadedValuesAreMarkedByTheRuleTheTypingFollows) {
    for (const ValuePath& path : ValuePaths()) {
        for (const int64_t value : path.loaded) {
            SCOPED_TRACE(std::string(path.what) + ": " + std::to_string(value));
            Channel c(*path.model);
            path.setUp(c.page);
            Load(c, path, value);
            const std::vector<uint8_t> loaded = c.Record();
            const cfg::ControlView shown = c.page.View().at(path.id);
            const bool marked = !shown.outOfRange.empty();
            const std::vector<std::string> named = c.page.OutOfRangeFields(5);
            EXPECT_EQ(named.size(), marked ? 1u : 0u);
            if (marked && !named.empty()) {
                EXPECT_TRUE(named.front().ends_with(": " + shown.text)) << named.front();
            }
            EXPECT_EQ(c.Record(), loaded) << "looking changes nothing";
            const bool taken = c.page.Edit(path.id, shown.text).message.empty();
            EXPECT_EQ(marked, !taken || c.Record() != loaded) << shown.text << " " << shown.outOfRange;
        }
    }
}

}  // namespace
