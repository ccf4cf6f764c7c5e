// Fields as data and a page as a table over a small record: what a control
// shows, what an entry writes (the pages' arithmetic: a small bias away from
// zero, then truncation), which entries are refused, the stored types, the
// rules of a row, and that only real changes mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "field.h"
#include "numedit/num_edit_form.h"
#include "platform/byte_order.h"
#include "table_logic.h"

namespace {

constexpr std::string_view kOptions[] = {"no", "yes", "maybe"};
constexpr cfg::ListEntry kLists[] = {{7, kOptions}};
constexpr cfg::TextTable kTexts{cfg::PluginLanguage::kEnglish, {}, kLists};
constexpr numedit::NumEditForm kForm = numedit::ExponentForm(numedit::MessageLanguage::English);
const cfg::Hold kFactorHold = [](std::int64_t stored) { return std::clamp<std::int64_t>(stored, 1, 999999); };

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;

// A page of one 32-byte record: the rows under test, and the marks it gets.
class SmallPage final : public cfg::TableLogic<SmallPage> {
public:
    SmallPage();

    std::array<std::uint8_t, 32> bytes{};
    int marks = 0;
    bool editable = true;
    std::string taken;  // what row 13's own rule took

protected:
    std::span<std::uint8_t> Record(int) const override { return const_cast<SmallPage*>(this)->bytes; }
    void Changed(int) override { ++marks; }
};

using Row = cfg::Control<SmallPage>;

constexpr Row kRows[] = {
    {.id = 1,
     .kind = ControlKind::NumEdit,
     .field = {.show = Show::Number, .type = Stored::U16, .offset = 0, .decimals = 1, .minimum = 0, .maximum = 9.9}},
    {.id = 2,
     .kind = ControlKind::NumEdit,
     .field = {.show = Show::Number, .type = Stored::S16, .offset = 2, .decimals = 2}},
    {.id = 3, .kind = ControlKind::Combo, .field = {.show = Show::Option, .offset = 4, .optionsId = 7}},
    {.id = 4, .kind = ControlKind::Check, .field = {.show = Show::Check, .type = Stored::U8, .offset = 6}},
    // Bits 4 .. 6 of the byte at 7.
    {.id = 5,
     .kind = ControlKind::NumEdit,
     .field = {.show = Show::Number, .type = Stored::U8, .offset = 7, .bit = 4, .bits = 3}},
    {.id = 6,
     .kind = ControlKind::Edit,
     .field = {.show = Show::Text, .type = Stored::Text, .offset = 8, .bytes = 6, .columns = 4}},
    {.id = 7,
     .kind = ControlKind::NumEdit,
     .field = {.show = Show::Number, .type = Stored::S32, .offset = 14, .decimals = 3}},
    {.id = 8,
     .kind = ControlKind::Edit,
     .field = {.show = Show::Text, .type = Stored::Text, .offset = 18, .bytes = 5, .encoding = cfg::TextEncoding::Gbk}},
    {.id = 9,
     .kind = ControlKind::NumEdit,
     .field = {.show = Show::Number, .type = Stored::F32, .offset = 24, .decimals = 2}},
    // A signed byte with its decimals in the byte behind it, as typed; one
    // odd rule refuses 1.
    {.id = 10,
     .kind = ControlKind::NumEdit,
     .field = {.show = Show::Number,
               .type = Stored::S8,
               .offset = 28,
               .decimalsAt = 29,
               .decimalsType = Stored::U8,
               .typed = cfg::TypedDecimals::kTyped},
     .check = [](const SmallPage&, double value) { return value == 1.0 ? std::string("not one") : std::string(); }},
    // Items that store values of their own, and a rule that follows a store.
    {.id = 11,
     .kind = ControlKind::Combo,
     .field = {.show = Show::Option, .type = Stored::U8, .offset = 30},
     .options =
         [](const SmallPage&) {
             return cfg::Options{{"ten", "twenty"}, {10, 20}, {}};
         },
     .stored = [](SmallPage& p) { p.bytes[31] = 0xAA; }},
    {.id = 12,
     .kind = ControlKind::NumEdit,
     .field = {.show = Show::Number, .type = Stored::U8, .offset = 31},
     .enabled = [](const SmallPage& p) { return p.editable; }},
    // A text that is a rule of its own, at most three characters of it.
    {.id = 13,
     .kind = ControlKind::Edit,
     .enabled = [](const SmallPage& p) { return p.editable; },
     .checkText = [](const SmallPage&, std::string_view text) { return std::string(text.size() > 3 ? "long" : ""); },
     .edit =
         [](SmallPage& p, std::string_view text) {
             p.taken = text;
             return cfg::Outcome{};
         }},
};

SmallPage::SmallPage() : TableLogic({std::begin(kRows), std::end(kRows)}, kTexts, kForm) {}

TEST(Fields, EntriesWriteTheirFieldsLittleEndianAndMarkOnlyChanges) {
    struct Case {
        int id;
        const char* text;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {1, "2.5", 0, {25, 0}},
        {2, "-1.5", 2, {0x6A, 0xFF}},    // -150
        {2, "0.29", 2, {29, 0}},         // the bias makes an exactly typed decimal exact
        {2, "0.999", 2, {99, 0}},        // truncated, not rounded
        {2, "-0.999", 2, {0x9D, 0xFF}},  // -99
        {5, "5", 7, {0x5F}},             // the bits beside the field stay
        {5, "3.0", 7, {0x3F}},           // a whole number, written with its point
        {6, "abcdef", 8, {'a', 'b', 'c', 'd', 0, 0}},
        {7, "-2147483.648", 14, {0x00, 0x00, 0x00, 0x80}},
        {8, "温度计", 18, {0xCE, 0xC2, 0xB6, 0xC8, 0}},  // code page 936, whole characters only
        {9, "2.5", 24, {0x00, 0x00, 0x20, 0x40}},        // 2.5f, as typed
        {10, "-1.25", 28, {0x83, 2}},                    // -125 with 2 decimals
        {10, "-2.55", 28, {0xE7, 1}},                    // -255 would not fit a byte: -25 with 1 decimal
        {10, "12.5", 28, {125, 1}},
    };
    for (const Case& c : cases) {
        SmallPage page;
        page.bytes[7] = 0x0F;
        const auto outcome = page.Edit(c.id, c.text);
        EXPECT_TRUE(outcome.message.empty()) << c.text << ": " << outcome.message;
        const auto at = page.bytes.begin() + static_cast<std::ptrdiff_t>(c.offset);
        EXPECT_EQ(std::vector<std::uint8_t>(at, at + static_cast<std::ptrdiff_t>(c.bytes.size())), c.bytes) << c.text;
        EXPECT_EQ(page.marks, 1) << c.text;
        page.Edit(c.id, c.text);
        EXPECT_EQ(page.marks, 1) << c.text << ": the same entry again changes nothing and marks nothing";
    }
}

TEST(Fields, RefusedEntriesLeaveTheRecordAndGiveTheMessage) {
    SmallPage page;
    page.bytes[2] = 7;
    const auto before = page.bytes;
    const struct {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {1, "10", "Data over range, plsease set in 0.0 - 9.9!"},
        {1, "abc", "Data over range, plsease set in 0.0 - 9.9!"},
        {2, "400", "Data over range, plsease set in -327.68 - 327.67!"},  // would wrap 16 bits
        {7, "3000000", "Data over range, plsease set in -2147483.648 - 2147483.647!"},
        {5, "8", "Data over range, plsease set in 0 - 7!"},  // three bits
        // A whole-number field cannot hold a fraction ("2,5" dropped reads 2.5).
        {5, "2.5", "Data over range, plsease set in 0 - 7!"},
        {12, "2.5", "Data over range, plsease set in 0 - 255!"},
        {12, "25e-1", "Data over range, plsease set in 0 - 255!"},
        {10, "300", "Data over range, plsease set in -128 - 127!"},
        {10, "1", "not one"},
    };
    for (const auto& c : cases) EXPECT_EQ(page.Edit(c.id, c.text).message, c.message) << c.text;
    EXPECT_EQ(page.bytes, before);
    EXPECT_EQ(page.marks, 0);
}

TEST(Fields, ViewShowsTheStoredValues) {
    SmallPage page;
    page.bytes[0] = 99;    // 9.9
    page.bytes[2] = 0x9C;  // -100 -> -1.00
    page.bytes[3] = 0xFF;
    page.bytes[4] = 2;
    page.bytes[6] = 5;
    page.bytes[7] = 0x3F;  // bits 4 .. 6: 3
    page.bytes[8] = 'x';
    page.bytes[18] = 0xCE;
    page.bytes[19] = 0xC2;
    page.bytes[28] = 0xE7;  // -25 with 1 decimal
    page.bytes[29] = 1;
    page.bytes[30] = 20;
    const cfg::PageView view = page.View();
    EXPECT_EQ(view.at(1).text, "9.9");
    EXPECT_EQ(view.at(2).text, "-1.00");
    EXPECT_EQ(view.at(3).selection, 2);
    EXPECT_EQ(view.at(3).items.size(), 3u);
    EXPECT_EQ(view.at(4).selection, 1);
    EXPECT_EQ(view.at(5).text, "3");
    EXPECT_EQ(view.at(6).text, "x");
    EXPECT_EQ(view.at(7).text, "0.000");
    EXPECT_EQ(view.at(8).text, "温");
    EXPECT_EQ(view.at(10).text, "-2.5");
    EXPECT_EQ(view.at(11).items, (std::vector<std::string>{"ten", "twenty"}));
    EXPECT_EQ(view.at(11).selection, 1);
    EXPECT_EQ(page.marks, 0);
}

// What an instrument may send that no entry of the page could have stored:
// shown as it is, and marked with why; the rest is not marked.
TEST(Fields, ValuesTheRowsWouldNotTakeAreMarkedAndShownAsStored) {
    const char* const kNote = "The instrument holds a value this field does not take";
    struct Case {
        const char* what;
        std::vector<std::pair<std::size_t, std::uint8_t>> bytes;  // set over a zero record
        int id;
        const char* text;  // what the control shows (nullptr: not looked at)
        bool marked;
    } cases[] = {
        {"a filter of 1824.0 in 0 .. 9.9", {{0, 0x40}, {1, 0x47}}, 1, "1824.0", true},
        {"the top of the range", {{0, 99}}, 1, "9.9", false},
        {"just above it", {{0, 100}}, 1, "10.0", true},
        {"a number without a range", {{2, 0x40}, {3, 0x9C}}, 2, "-255.36", false},
        {"a code no item stands for", {{4, 9}}, 3, nullptr, true},
        {"a listed code", {{4, 2}}, 3, nullptr, false},
        {"a value of the row's own items it has none for", {{30, 30}}, 11, nullptr, true},
        {"a text that fits", {{8, 'a'}, {9, 'b'}}, 6, "ab", false},
        {"a malformed character", {{8, 'a'}, {9, 0xFF}, {10, 'b'}}, 6, nullptr, true},
        {"no ending zero", {{8, 'a'}, {9, 'b'}, {10, 'c'}, {11, 'd'}, {12, 'e'}, {13, 'f'}}, 6, "abcdef", true},
        {"more than the columns", {{8, 'a'}, {9, 'b'}, {10, 'c'}, {11, 'd'}, {12, 'e'}}, 6, "abcde", true},
        {"bytes behind the ending zero", {{8, 'a'}, {9, 0}, {10, 0xFF}}, 6, "a", false},
        {"a GBK text", {{18, 0xCE}, {19, 0xC2}}, 8, "温", false},
        {"a byte no GBK character begins with", {{18, 0xFF}, {19, 0x30}}, 8, nullptr, true},
    };
    for (const Case& c : cases) {
        SmallPage page;
        page.bytes[30] = 10;  // the one code of a zero record that no item stands for
        for (const auto& [at, byte] : c.bytes) page.bytes[at] = byte;
        const auto before = page.bytes;
        const cfg::ControlView view = page.View().at(c.id);
        if (c.text != nullptr) {
            EXPECT_EQ(view.text, c.text) << c.what;
        }
        EXPECT_EQ(view.outOfRange.starts_with(kNote), c.marked) << c.what << ": " << view.outOfRange;
        EXPECT_EQ(page.OutOfRangeFields(1).size(), c.marked ? 1u : 0u) << c.what;
        EXPECT_EQ(page.bytes, before) << c.what;
    }
    SmallPage filter;
    filter.bytes[0] = 100;
    filter.bytes[30] = 10;
    EXPECT_EQ(filter.OutOfRangeFields(2), (std::vector<std::string>{"#1: 10.0"}));
    EXPECT_EQ(filter.View().at(1).outOfRange,
              std::string(kNote) +
                  "; it is kept as it is until you change it.\nData over range, plsease set in 0.0 - "
                  "9.9!");
    EXPECT_TRUE(filter.Edit(1, "2.5").message.empty());
    EXPECT_EQ(filter.View().at(1).outOfRange, "") << "an entry within the range clears the mark";
    EXPECT_TRUE(filter.OutOfRangeFields(2).empty());

    // An item that only shows a stored value outside the list.
    const cfg::Field interval{.show = Show::Option, .type = Stored::S16};
    const cfg::Options options{{"1s", "-16713s"}, {1, -16713}, {}, 1};
    const std::array<std::uint8_t, 2> stored{0xB7, 0xBE};  // -16713
    cfg::ControlView loaded;
    const cfg::Resolved row{interval, 0, {}, false, &options};
    cfg::LoadField(stored, row, kTexts, kForm, loaded);
    EXPECT_EQ(loaded.selection, 1);
    EXPECT_FALSE(cfg::OutOfRangeNote(stored, row, loaded, cfg::PluginLanguage::kChinese, kForm).empty());
}

TEST(Fields, OptionsStoreTheirValuesAndIndexesOutsideTheListAreIgnored) {
    SmallPage page;
    page.bytes[4] = 9;
    EXPECT_EQ(page.View().at(3).selection, -1) << "a value no item stands for selects nothing";
    page.Select(3, 3);
    page.Select(3, -1);
    EXPECT_EQ(page.bytes[4], 9);
    page.Select(3, 1);
    EXPECT_EQ(page.bytes[4], 1);
    page.Select(4, 1);
    EXPECT_EQ(page.bytes[6], 1);
    EXPECT_EQ(page.marks, 2);

    page.Select(11, 5);
    EXPECT_EQ(page.bytes[31], 0) << "no item, no store, no rule after it";
    page.Select(11, 0);
    EXPECT_EQ(page.bytes[30], 10);
    EXPECT_EQ(page.bytes[31], 0xAA) << "the rule follows the store in the same edit";
    EXPECT_EQ(page.marks, 3);
}

TEST(Fields, ADisabledControlTakesNothing) {
    SmallPage page;
    page.editable = false;
    EXPECT_FALSE(page.View().at(12).enabled);
    page.Edit(12, "5");
    EXPECT_EQ(page.bytes[31], 0);
    page.editable = true;
    page.Edit(12, "5");
    EXPECT_EQ(page.bytes[31], 5);
}

// A row's own rule is reached only through the row: disabled, it takes
// nothing and says nothing; its text check refuses before the rule runs.
TEST(Fields, ARowsOwnRuleRunsBehindTheRowsChecks) {
    SmallPage page;
    page.editable = false;
    EXPECT_EQ(page.Edit(13, "longer").message, "");
    EXPECT_EQ(page.Edit(13, "abc").message, "");
    EXPECT_EQ(page.taken, "");
    page.editable = true;
    EXPECT_EQ(page.Edit(13, "abcd").message, "long");
    EXPECT_EQ(page.taken, "");
    EXPECT_EQ(page.Edit(13, "abc").message, "");
    EXPECT_EQ(page.taken, "abc");
}

TEST(Fields, StoredNumbersAreBiasedThenTruncated) {
    const struct {
        double value;
        int decimals;
        std::int64_t stored;
    } cases[] = {
        {7000.5, 0, 7000},
        {0.29, 2, 29},
        {-0.29, 2, -29},
        {33.333, 3, 33333},
        {-32.768, 3, -32768},
        {1.25, 1, 12},
        // Past four decimals the bias is a tenth of the last one kept: it
        // steers the truncation without adding a digit of its own.
        {0.123456, 6, 123456},
        {1.5e-7, 8, 15},
        {-0.00012345, 8, -12345},
    };
    for (const auto& c : cases) EXPECT_EQ(cfg::StoredNumber(c.value, c.decimals, 1e-5), c.stored) << c.value;
    // Past 64 bits: the largest or lowest integer, which no field holds.
    EXPECT_EQ(cfg::StoredNumber(1e300, 3, 1e-5), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(cfg::StoredNumber(-1e300, 3, 1e-5), std::numeric_limits<std::int64_t>::min());
}

// The bias steers only the truncation of fixed-point values: a float keeps the
// number typed, whichever bias the form has.
TEST(Fields, FloatsAreStoredAsTypedAndFixedPointIsBiasedThenTruncated) {
    const cfg::Field real{.show = Show::Number, .type = Stored::F32};
    const cfg::Field fixed{.show = Show::Number, .type = Stored::S32};
    const struct {
        const cfg::Field* field;
        int decimals;
        double bias;
        const char* text;
        float asFloat;        // float fields
        std::int64_t stored;  // fixed-point fields
    } cases[] = {
        {&real, 2, 1e-5, "1", 1.0f, 0},
        {&real, 2, 1e-8, "1", 1.0f, 0},
        {&real, 0, 1e-5, "-2.5", -2.5f, 0},
        {&real, 3, 1e-5, "0.1", 0.1f, 0},
        {&real, 2, 1e-8, "123456.7", 123456.7f, 0},
        {&fixed, 2, 1e-5, "1", 0, 100},
        {&fixed, 2, 1e-5, "0.29", 0, 29},  // 28.999.. without the bias
        {&fixed, 2, 1e-8, "0.29", 0, 29},
        {&fixed, 2, 1e-5, "-0.29", 0, -29},    // away from zero also below it
        {&fixed, 2, 1e-8, "-1.005", 0, -100},  // then truncated toward zero
        {&fixed, 2, 1e-5, "1.99999", 0, 200},  // the coarse bias carries this one over
        {&fixed, 2, 1e-8, "1.99999", 0, 199},
    };
    for (const auto& c : cases) {
        numedit::NumEditForm form = numedit::kSinglePointForm;
        form.displayBias = c.bias;
        std::array<std::uint8_t, 4> record{};
        const cfg::Resolved row{*c.field, c.decimals, {}, false, nullptr};
        ASSERT_TRUE(cfg::StoreText(record, row, c.text, form).message.empty()) << c.text;
        if (c.field == &real) {
            EXPECT_EQ(platform::LoadLe<float>(record.data()), c.asFloat) << c.text << " at " << c.bias;
        } else {
            EXPECT_EQ(cfg::ReadInteger(record, fixed), c.stored) << c.text << " at " << c.bias;
        }
    }
}

TEST(Fields, TypedDecimalsFollowTheirRule) {
    const struct {
        cfg::TypedDecimals rule;
        const char* text;
        std::int64_t stored;
        int decimals;
    } cases[] = {
        {cfg::TypedDecimals::kTyped, "2.5", 25, 1},
        {cfg::TypedDecimals::kTyped, "2.5000", 2500, 3},  // at most 3
        {cfg::TypedDecimals::kTypedUncapped, "2.5000", 25000, 4},
        {cfg::TypedDecimals::kFiveDigits, "123.45", 12345, 2},
        {cfg::TypedDecimals::kFiveDigits, "6543.21", 65432, 1},
        {cfg::TypedDecimals::kFiveDigits, "60000", 60000, 0},
        {cfg::TypedDecimals::kFractionUpToFour, "0.123456", 1234, 4},
        {cfg::TypedDecimals::kFractionUpToFour, "1.5e2", 1500, 1},  // an exponent's digits are no decimals
        {cfg::TypedDecimals::kFractionUpToFour, "25", 25, 0},
        // A negative exponent moves the point: the decimals the number has.
        {cfg::TypedDecimals::kFractionUpToFour, "1.5e-3", 15, 4},
        {cfg::TypedDecimals::kFractionUpToFour, "2e-2", 2, 2},
        {cfg::TypedDecimals::kTyped, "1.5e-3", 1, 3},  // cut at three
        {cfg::TypedDecimals::kTyped, "2e-2", 2, 2},
        {cfg::TypedDecimals::kTypedUncapped, "1.5e-7", 15, 8},
        {cfg::TypedDecimals::kFiveDigits, "1.5e-3", 1, 3},
    };
    for (const auto& c : cases) {
        std::array<std::uint8_t, 6> record{};
        const cfg::Field field{.show = Show::Number, .type = Stored::S32, .decimalsAt = 4, .typed = c.rule};
        const cfg::Resolved row{field, 0, {}, false, nullptr};
        EXPECT_TRUE(cfg::StoreText(record, row, c.text, kForm).message.empty()) << c.text;
        EXPECT_EQ(cfg::ReadInteger(record, field), c.stored) << c.text;
        EXPECT_EQ(record[4], c.decimals) << c.text;
        // Shown again with the count it was kept with.
        EXPECT_EQ(cfg::KeptDecimals(record, field), c.decimals) << c.text;
    }
}

// No field keeps a number it cannot hold: "inf", "nan", a number past a double
// or past its kind are refused with the limits the field has, and the record
// stays as it was; a number that is not 0 is never kept as 0.
TEST(Fields, EveryStoredKindRefusesWhatItCannotHold) {
    using cfg::TypedDecimals;
    struct Kind {
        const char* what;
        cfg::Field field;
        int decimals;  // shown
        cfg::Range range;
        const char* limits;  // the message of a refusal
        bool held = false;   // held to 1 .. 999999 stored
    } kinds[] = {
        {"U8", {.show = Show::Number, .type = Stored::U8}, 0, {}, "0 - 255"},
        {"S8", {.show = Show::Number, .type = Stored::S8}, 0, {}, "-128 - 127"},
        {"U16", {.show = Show::Number, .type = Stored::U16}, 1, {}, "0.0 - 6553.5"},
        {"S16", {.show = Show::Number, .type = Stored::S16}, 2, {}, "-327.68 - 327.67"},
        {"U32", {.show = Show::Number, .type = Stored::U32}, 0, {}, "0 - 4294967295"},
        {"S32", {.show = Show::Number, .type = Stored::S32}, 3, {}, "-2147483.648 - 2147483.647"},
        {"bits", {.show = Show::Number, .type = Stored::U8, .bit = 2, .bits = 3}, 0, {}, "0 - 7"},
        {"F32",
         {.show = Show::Number, .type = Stored::F32},
         2,
         {},
         "-340282346638528859811704183484516925440.00 - 340282346638528859811704183484516925440.00"},
        {"F32 with a range", {.show = Show::Number, .type = Stored::F32}, 1, {-5, 5}, "-5.0 - 5.0"},
        {"S16 with a range", {.show = Show::Number, .type = Stored::S16}, 1, {-5, 5}, "-5.0 - 5.0"},
        {"typed decimals",
         {.show = Show::Number,
          .type = Stored::S32,
          .decimalsAt = 4,
          .decimalsType = Stored::U8,
          .typed = TypedDecimals::kFractionUpToFour},
         0,
         {},
         "-2147483648 - 2147483647"},
        {"held", {.show = Show::Number, .type = Stored::U32}, 2, {}, "0.01 - 9999.99", true},
        {"scaled", {.show = Show::Number, .type = Stored::Scaled}, 0, {}, "-32768 - 32767"},
        {"scaled held", {.show = Show::Number, .type = Stored::Scaled}, 0, {-30000, 30000}, "-30000 - 30000"},
    };
    for (const Kind& k : kinds) {
        for (const char* text : {"1e40", "-1e40", "1e999", "inf", "-inf", "nan", "NaN", "Infinity"}) {
            std::array<std::uint8_t, 8> record{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
            const auto before = record;
            const cfg::Resolved row{k.field, k.decimals, k.range, false, nullptr, k.held ? kFactorHold : cfg::Hold{}};
            const cfg::Outcome outcome = cfg::StoreText(record, row, text, kForm);
            const bool held = (k.held || (k.field.type == Stored::Scaled && k.range.minimum < k.range.maximum)) &&
                              std::string_view(text).find_first_of("0123456789") != std::string_view::npos &&
                              std::string_view(text) != "1e999";
            if (held) {
                EXPECT_EQ(outcome.message, "") << k.what << ": " << text << " is held to the range";
                continue;
            }
            EXPECT_EQ(outcome.message, std::string("Data over range, plsease set in ") + k.limits + "!")
                << k.what << ": " << text;
            EXPECT_EQ(record, before) << k.what << ": " << text;
        }
    }
    // Held: the stored integer within 1 .. 999999, with fewer of the typed
    // decimals where those make it too large, never with more digits cut.
    const cfg::Field factor{.show = Show::Number,
                            .type = Stored::U32,
                            .decimalsAt = 4,
                            .decimalsType = Stored::U8,
                            .typed = TypedDecimals::kFractionUpToFour};
    const struct {
        const char* text;
        std::int64_t stored;
        int decimals;
    } held[] = {{"1e40", 999999, 0},
                {"0", 1, 0},
                {"-5", 1, 0},
                {"0.00001", 1, 4},
                {"2.5", 25, 1},
                {"1.5e-3", 15, 4},
                {"100000.5", 100000, 0},
                {"99999.9", 999999, 1},
                {"1234567.5", 999999, 0}};
    for (const auto& h : held) {
        std::array<std::uint8_t, 5> record{};
        const cfg::Resolved row{factor, 0, {}, false, nullptr, kFactorHold};
        EXPECT_EQ(cfg::StoreText(record, row, h.text, kForm).message, "") << h.text;
        EXPECT_EQ(cfg::ReadInteger(record, factor), h.stored) << h.text;
        EXPECT_EQ(record[4], h.decimals) << h.text;
    }

    // A value that is not 0 but too fine for the decimals the field keeps.
    std::array<std::uint8_t, 5> record{};
    const cfg::Field fine{.show = Show::Number,
                          .type = Stored::S32,
                          .decimalsAt = 4,
                          .decimalsType = Stored::U8,
                          .typed = TypedDecimals::kFractionUpToFour};
    const cfg::Resolved row{fine, 0, {}, false, nullptr};
    EXPECT_EQ(cfg::StoreText(record, row, "1e-5", kForm).message,
              "Data over range, plsease set in -214748.3648 - 214748.3647!");
    EXPECT_EQ(cfg::StoreText(record, row, "0e-5", kForm).message, "") << "0 itself";
}

// A stored value its row's hold would store as another is marked with the
// limits, whatever the decimals kept beside it; so is a count of decimals no
// entry keeps.
TEST(Fields, AHeldRowMarksWhatItWouldHold) {
    const cfg::Field factor{.show = Show::Number,
                            .type = Stored::U32,
                            .decimalsAt = 4,
                            .decimalsType = Stored::U8,
                            .typed = cfg::TypedDecimals::kFractionUpToFour};
    const struct {
        std::array<std::uint8_t, 5> record;
        bool marked;
    } cases[] = {
        {{0, 0, 0, 0, 0}, true},          {{0, 0, 0, 0, 2}, true},
        {{1, 0, 0, 0, 4}, false},         {{0x3F, 0x42, 0x0F, 0, 0}, false},  // 999999
        {{0x40, 0x42, 0x0F, 0, 3}, true},                                     // 1000000
        {{1, 0, 0, 0, 5}, true},                                              // five decimals
    };
    for (const auto& c : cases) {
        const cfg::Resolved row{factor, cfg::KeptDecimals(c.record, factor), {}, false, nullptr, kFactorHold};
        cfg::ControlView view;
        cfg::LoadField(c.record, row, kTexts, kForm, view);
        const std::string note = cfg::OutOfRangeNote(c.record, row, view, cfg::PluginLanguage::kEnglish, kForm);
        EXPECT_EQ(!note.empty(), c.marked) << view.text;
        if (c.marked) {
            EXPECT_TRUE(note.ends_with("set in 1 - 999999!")) << note;
        }
    }
}

}  // namespace
