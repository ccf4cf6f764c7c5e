// The 3-byte fixed-point field: its parser as a table (the decimals come from
// the digits typed after the point and a negative exponent, never from an
// exponent's digits; a held entry is clamped, an unheld one keeps fewer
// decimals or is refused; nothing that is no finite number is stored, nor 0
// for a number that is not 0), its formatter, and the field as a page row
// writes it byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "field.h"
#include "numedit/num_edit_form.h"
#include "scaled_value.h"

namespace {

using cfg::ParseScaled;
using cfg::ScaledEntry;
using cfg::ScaledValue;

constexpr numedit::NumEditForm kPageForm = numedit::ExponentForm(numedit::MessageLanguage::English);
constexpr ScaledEntry kHeld{.lowest = -30000, .highest = 30000};  // the device dialogs
constexpr ScaledEntry kUpToFour{.mostDecimals = 4};               // the flow page's values
constexpr ScaledEntry kUncapped{};

TEST(ScaledValue, ParsesAsTheTableSays) {
    const struct {
        const char* text;
        ScaledEntry entry;
        std::optional<std::pair<int, int>> stored;  // value, decimals; none: refused
    } cases[] = {
        {"12.5", kHeld, {{125, 1}}},
        {"-0.5", kHeld, {{-5, 1}}},
        {"1.5", kHeld, {{15, 1}}},  // held in binary as 1.4999...
        {"0.12345", kHeld, {{12345, 5}}},
        {"99999", kHeld, {{30000, 0}}},
        {"-40000", kHeld, {{-30000, 0}}},
        {"9.9999", kHeld, {{30000, 4}}},  // held whatever the decimals
        // A text that is no number is none, not 0.
        {"abc", kHeld, std::nullopt},
        {"", kHeld, std::nullopt},
        {"-", kHeld, std::nullopt},
        // An exponent's digits are no decimals, but a negative exponent moves
        // the point; a huge number is held, not converted out of range; an
        // infinite one is refused.
        {"1.5e3", kHeld, {{15000, 1}}},
        {"2e-1", kHeld, {{2, 1}}},
        {"1.5e-3", kHeld, {{15, 4}}},
        {"1e-9", kHeld, {{1, 9}}},
        {"1e-10", kHeld, std::nullopt},  // past the nine decimals a page shows
        {"9e99", kHeld, {{30000, 0}}},
        {"1e999", kHeld, std::nullopt},
        {"-1e999", kHeld, std::nullopt},
        {"inf", kHeld, std::nullopt},
        {"-Infinity", kHeld, std::nullopt},
        {"nan", kHeld, std::nullopt},
        // The page: at most four decimals, cut rather than rounded.
        {"1.23456", kUpToFour, {{12345, 4}}},
        {"-2.5", kUpToFour, {{-25, 1}}},
        {"3", kUpToFour, {{3, 0}}},
        {"0.1013", kUpToFour, {{1013, 4}}},
        {"1.5e3", kUpToFour, {{15000, 1}}},
        {"1.5e-3", kUpToFour, {{15, 4}}},
        {"2e-2", kUpToFour, {{2, 2}}},
        {"-2.5E-2", kUpToFour, {{-25, 3}}},
        {"1.23456e-2", kUpToFour, {{123, 4}}},  // cut at four
        {"1e-5", kUpToFour, std::nullopt},      // not 0, and too fine for four decimals
        {"0e-5", kUpToFour, {{0, 4}}},          // 0 itself
        {"0.00001", kUpToFour, std::nullopt},
        {"1e40", kUpToFour, std::nullopt},
        // Not held: what does not fit 16 bits keeps fewer decimals, or is
        // refused when it does not fit with none.
        {"32767", kUpToFour, {{32767, 0}}},
        {"-32768", kUpToFour, {{-32768, 0}}},
        {"32768", kUpToFour, std::nullopt},
        {"3.2768", kUpToFour, {{3276, 3}}},
        {"9e99", kUpToFour, std::nullopt},
        {"1.23456", kUncapped, {{12345, 4}}},
        {"0.12345", kUncapped, {{12345, 5}}},
    };
    for (const auto& c : cases) {
        const std::optional<ScaledValue> parsed = ParseScaled(c.text, c.entry);
        ASSERT_EQ(parsed.has_value(), c.stored.has_value()) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->value, c.stored->first) << c.text;
        EXPECT_EQ(parsed->decimals, c.stored->second) << c.text;
    }
}

TEST(ScaledValue, ShowsTheValueWithItsOwnDecimals) {
    const struct {
        ScaledValue scaled;
        const char* shown;
        float value;
    } cases[] = {
        {{1013, 4}, "0.1013", 0.1013f},    {{-25, 1}, "-2.5", -2.5f}, {{30000, 0}, "30000", 30000.f},
        {{12345, 5}, "0.12345", 0.12345f}, {{6, 1}, "0.6", 0.6f},     {{-32768, 2}, "-327.68", -327.68f},
        {{1, 200}, "0.000000000", 0.f},  // a count from the instrument beyond any 16-bit value's digits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cfg::ScaledText(c.scaled), c.shown) << c.shown;
        EXPECT_FLOAT_EQ(cfg::ScaledValueToFloat(c.scaled), c.value) << c.shown;
    }
}

TEST(ScaledValue, AFieldWritesTheValueLowByteFirstAndItsDecimalsAfterIt) {
    std::array<std::uint8_t, 8> record{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    const cfg::Field field{.show = cfg::Show::Number,
                           .type = cfg::Stored::Scaled,
                           .offset = 3,
                           .typed = cfg::TypedDecimals::kFractionUpToFour};
    EXPECT_EQ(cfg::FieldWidth(field), 3u);
    const cfg::Resolved row{field, 0, {}, false, nullptr};
    EXPECT_EQ(cfg::StoreText(record, row, "-1.25", kPageForm).message, "");
    EXPECT_EQ(record, (std::array<std::uint8_t, 8>{0xEE, 0xEE, 0xEE, 0x83, 0xFF, 2, 0xEE, 0xEE}));
    cfg::ControlView view;
    cfg::LoadField(record, row, {}, kPageForm, view);
    EXPECT_EQ(view.text, "-1.25");

    // Refused: a message, and the record as it was.
    const auto before = record;
    EXPECT_NE(cfg::StoreText(record, row, "40000", kPageForm).message, "");
    EXPECT_EQ(record, before);

    // Too fine, or no finite number: refused with the limits, never stored as 0.
    const struct {
        const char* text;
        const char* message;
    } refusals[] = {
        {"1e-5", "Data over range, plsease set in -32768.0000 - 32767.0000!"},
        {"inf", "Data over range, plsease set in -32768 - 32767!"},
        {"40000", "Data over range, plsease set in -32768 - 32767!"},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(cfg::StoreText(record, row, r.text, kPageForm).message, r.message) << r.text;
        EXPECT_EQ(record, before) << r.text;
    }
    EXPECT_EQ(cfg::StoreText(record, row, "1.5e-3", kPageForm).message, "");
    EXPECT_EQ(cfg::ReadScaled(std::span(record).subspan(3)).value, 15);
    EXPECT_EQ(cfg::ReadScaled(std::span(record).subspan(3)).decimals, 4);

    // Held by the row's range: clamped, not refused.
    const cfg::Resolved held{field, 0, {-30000, 30000}, false, nullptr};
    EXPECT_EQ(cfg::StoreText(record, held, "40000", kPageForm).message, "");
    EXPECT_EQ(cfg::ReadScaled(std::span(record).subspan(3)).value, 30000);
}

}  // namespace
