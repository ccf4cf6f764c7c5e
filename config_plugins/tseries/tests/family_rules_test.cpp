// The rules the engine keeps once for the families whose pages repeat them:
// the cold-junction compensation of the T3BS and T3HS system pages, the shift
// report rows of the T-series and K55 report pages, and the Fahrenheit ranges
// and precision rescale of the T-series and K55 input pages, each over both
// families' cases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../../k55/pages.h"
#include "../../t3hs/pages.h"
#include "input_rules.h"
#include "k55_models.h"
#include "k55_texts.h"
#include "shared_pages.h"
#include "signals.h"
#include "t3bs_models.h"
#include "t3hs_models.h"
#include "tseries_signal_table.h"
#include "tseries_texts.h"

namespace {

using PageOf = std::function<std::unique_ptr<cfg::IPageLogic>(tseries::Device&)>;

template <class Page>
PageOf Make() {
    return [](tseries::Device& device) { return std::make_unique<Page>(device); };
}

struct ColdJunctionCase {
    const char* what;
    const tseries::Model* model;
    PageOf page;
    std::size_t modes;  // 0: no mode control
};

// Manual starts from 25.0 degrees and Auto from none where the channel mode is
// offered; the channel mode keeps the adjustment and offers every channel of
// the card slots. Two modes store the choice alone; a page without the
// control leaves byte 19 as it was.
TEST(FamilyRules, TheColdJunctionOfEverySystemPage) {
    const ColdJunctionCase cases[] = {
        {"T3BS556", &t3bs::kT3BS556, Make<tseries::SystemPage>(), 3},
        {"T3BS557", &t3bs::kT3BS557, Make<tseries::SystemPage>(), 2},
        {"T3HS779", &t3hs::kT3HS779, Make<t3hs::SystemPage>(), 3},
        {"T3HS778", &t3hs::kT3HS778, Make<t3hs::SystemPage>(), 0},
    };
    for (const ColdJunctionCase& c : cases) {
        SCOPED_TRACE(c.what);
        tseries::Device device(*c.model, tseries::kEnglishTexts);
        ASSERT_EQ(device.InitDefault(), 1);
        tseries::Image& image = device.image();
        const std::size_t at = c.model->layout->system.block.at;
        const tseries::CardSlots& cards = c.model->cards;
        image.SetU8(cards.at + 1, 8);
        image.SetU8(cards.at + cards.bytes + 1, 0);
        image.SetU8(at + 19, 1);
        const auto page = c.page(device);
        ASSERT_EQ(page->Edit(5001, "12.3").message, "");
        const cfg::PageView view = page->View();
        if (c.modes == 0) {
            EXPECT_EQ(view.count(5094), 0u);
            EXPECT_EQ(image.U8(at + 19), 1);
            continue;
        }
        ASSERT_EQ(view.at(5094).items.size(), c.modes);
        EXPECT_EQ(view.at(5094).items[1], "Manual");
        ASSERT_EQ(page->Select(5094, 0).message, "");
        EXPECT_EQ(image.U8(at + 19), 0);
        EXPECT_EQ(image.Get<int16_t>(at + 16), c.modes == 3 ? 0 : 123);
        ASSERT_EQ(page->Select(5094, 1).message, "");
        EXPECT_EQ(image.Get<int16_t>(at + 16), c.modes == 3 ? 250 : 123);
        if (c.modes == 2) continue;
        ASSERT_EQ(page->Select(5094, 2).message, "");
        const cfg::PageView chosen = page->View();
        EXPECT_EQ(image.Get<int16_t>(at + 16), 250);
        EXPECT_FALSE(chosen.at(5001).enabled);
        EXPECT_TRUE(chosen.at(5095).enabled);
        EXPECT_EQ(chosen.at(5095).items,
                  (std::vector<std::string>{"Chnl1", "Chnl2", "Chnl3", "Chnl4", "Chnl5", "Chnl6", "Chnl7", "Chnl8"}));
        ASSERT_EQ(page->Select(5095, 5).message, "");
        EXPECT_EQ(image.U8(at + 20), 5);
    }
}

struct ReportCase {
    const char* what;
    const tseries::Model* model;
    PageOf page;
    int settle, count, firstStart;
    std::size_t settleAt, countAt, startsAt;  // in the report block
};

// The settle hour, the shift count, the shift rows and the accumulation flag
// of each report page, at its places under its ids.
TEST(FamilyRules, TheShiftReportRowsOfEveryReportPage) {
    const ReportCase cases[] = {
        {"T3BS556", &t3bs::kT3BS556, Make<tseries::ReportPage>(), 5095, 5096, 5103, 56, 55, 45},
        {"K55T544", &k55::kK55T544, Make<k55::ReportPage>(), 5095, 5096, 5103, 52, 53, 54},
        {"K55T748", &k55::kK55T748, Make<k55::ReportPage>(), 5106, 5107, 5115, 52, 53, 54},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.what);
        tseries::Device device(*c.model, tseries::kEnglishTexts);
        ASSERT_EQ(device.InitDefault(), 1);
        tseries::Image& image = device.image();
        const std::size_t at = c.model->layout->report.block.at;
        const auto page = c.page(device);
        ASSERT_EQ(page->Select(c.settle, 6).message, "");
        EXPECT_EQ(image.U8(at + c.settleAt), 6);
        ASSERT_EQ(page->Select(c.count, 2).message, "");
        EXPECT_EQ(image.U8(at + c.countAt), 4);
        ASSERT_EQ(page->Select(c.firstStart, 1).message, "");
        EXPECT_EQ(image.U8(at + c.startsAt), 1);
        const cfg::PageView view = page->View();
        EXPECT_EQ(view.at(c.count).selection, 2);
        EXPECT_TRUE(view.at(5014).enabled);
        EXPECT_EQ(view.count(5032), 1u);
    }
}

struct FahrenheitCase {
    const char* what;
    const tseries::SignalRange* celsius;
    bool fits;
    int16_t signalLow, signalHigh, viewLow, viewHigh;
};

// Each value × 1.8 + 32 in its own scaling, truncated; a range whose value
// would leave 16 bits is refused whole. The T-series rows keep K's view in
// tenths, the K55 rows in whole degrees.
TEST(FamilyRules, FahrenheitRangesOfBothFamiliesTables) {
    const auto k55Signals = k55::SignalsOf(k55::Signals::kPlain);
    const FahrenheitCase cases[] = {
        {"T-series K", tseries::SignalRangeOf(19), true, -3280, 25016, -3280, 25016},
        {"K55 K", &k55Signals[17], true, -3280, 25016, -328, 2501},
        {"T-series PT100", tseries::SignalRangeOf(10), true, -3280, 12020, -3280, 12020},
        {"K55 S", &k55Signals[14], true, -580, 32144, -58, 3214},
        {"T-series B", tseries::SignalRangeOf(18), false, 0, 0, 0, 0},
        {"K55 B", &k55Signals[16], true, 32, 3308, 32, 3308},
    };
    for (const FahrenheitCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.celsius, nullptr);
        const std::optional<tseries::SignalRange> fahrenheit = tseries::InFahrenheit(*c.celsius);
        ASSERT_EQ(fahrenheit.has_value(), c.fits);
        if (!c.fits) continue;
        EXPECT_EQ(fahrenheit->signalLow, c.signalLow);
        EXPECT_EQ(fahrenheit->signalHigh, c.signalHigh);
        EXPECT_EQ(fahrenheit->viewLow, c.viewLow);
        EXPECT_EQ(fahrenheit->viewHigh, c.viewHigh);
        EXPECT_EQ(fahrenheit->signalDecimals, c.celsius->signalDecimals);
        EXPECT_EQ(fahrenheit->defaultPrecision, c.celsius->defaultPrecision);
    }
}

struct RescaleCase {
    const char* what;
    std::vector<std::size_t> offsets;
    std::vector<int16_t> before;
    int from, to;
    bool limited;
    std::vector<int16_t> after;  // empty: refused, the record as it was
};

// In single precision and truncated; held to the instrument's counts when
// the model limits its entries; a value that would not fit leaves every value
// as it was, and so does a stored precision no table offers. The offsets are a T-series record's (view range at 40 and
// 42, b at 46) and a K55 record's (b at 52, view range at 36 and 38).
TEST(FamilyRules, PrecisionRescaleOfBothFamiliesRecords) {
    const RescaleCase cases[] = {
        {"T-series refused", {40, 42, 46}, {0, 10000, -55}, 2, 3, false, {}},
        {"T-series down", {40, 42, 46}, {-2000, 10000, -55}, 2, 1, false, {-200, 1000, -5}},
        {"T-series held", {40, 42, 46}, {-2000, 10000, 0}, 2, 3, true, {-9999, 30000, 0}},
        {"K55 down", {52, 36, 38}, {55, 10000, 0}, 2, 1, false, {5, 1000, 0}},
        {"K55 up", {52, 36, 38}, {5, 1372, -200}, 0, 1, false, {50, 13720, -2000}},
        {"K55 refused", {52, 36, 38}, {5, 1372, 4000}, 0, 1, false, {}},
        {"K55 from no precision", {52, 36, 38}, {55, 10000, 0}, 9, 1, false, {55, 10000, 0}},
        {"T-series from no precision", {40, 42, 46}, {-2000, 10000, -55}, 200, 2, false, {-2000, 10000, -55}},
    };
    for (const RescaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> record(60, 0);
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            record[c.offsets[i]] = static_cast<uint8_t>(c.before[i]);
            record[c.offsets[i] + 1] = static_cast<uint8_t>(static_cast<uint16_t>(c.before[i]) >> 8);
        }
        const std::vector<uint8_t> original = record;
        const bool taken = tseries::RescalePrecision(record, c.offsets, c.from, c.to, c.limited);
        ASSERT_EQ(taken, !c.after.empty());
        if (!taken) {
            EXPECT_EQ(record, original);
            continue;
        }
        for (std::size_t i = 0; i < c.offsets.size(); ++i)
            EXPECT_EQ(static_cast<int16_t>(record[c.offsets[i]] | record[c.offsets[i] + 1] << 8), c.after[i]) << i;
    }
}

}  // namespace
