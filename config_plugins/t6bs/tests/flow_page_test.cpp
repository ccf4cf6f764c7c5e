// The flow page's rules without widgets: values keep the decimals typed (at
// most four, fewer where their field needs it) and are stored little-endian at
// the loop's offsets; values below zero or too large for their field are
// refused; what each flow model, medium and mode enables; a loop without a
// flow channel keeps its settings but takes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "layout.h"
#include "pages.h"
#include "t6bs_models.h"
#include "t6bs_places.h"
#include "t6bs_texts.h"

namespace {

using namespace t6bs;
using namespace t6bs_test;
using namespace tseries;

class FlowPageTest : public testing::Test {
protected:
    FlowPageTest() : device(kT6BS776, EnglishTexts()) { device.InitDefault(); }
    tseries::Image& image() { return device.image(); }
    std::vector<uint8_t> Bytes() { return {image().All().begin(), image().All().end()}; }
    static std::size_t Loop(int loop) { return kFlowAt + kFlowBytes * static_cast<std::size_t>(loop); }
    tseries::Device device;
};

TEST_F(FlowPageTest, ValuesKeepTheirTypedDecimalsAtTheLoopsOffsets) {
    const struct {
        int id;
        const char* typed;
        std::size_t at, decimalsAt;
        std::vector<uint8_t> stored;  // little-endian; empty: refused
        int decimals;
        const char* shown;
    } cases[] = {
        {1073, "25.5", 36, 10, {0xFF, 0, 0, 0}, 1, "25.5"},
        {1073, "0.123456", 36, 10, {0xD2, 0x04, 0, 0}, 4, "0.1234"},
        {1073, "100000", 36, 10, {0xA0, 0x86, 0x01, 0}, 0, "100000"},
        {1088, "0.101325", 40, 20, {0xF5, 0x03, 0, 0}, 4, "0.1013"},
        {1087, "1.205", 48, 9, {0xB5, 0x04, 0, 0}, 3, "1.205"},
        {1079, "180.5", 26, 14, {0x0D, 0x07}, 1, "180.5"},
        // 16 bits: four decimals would not fit, three do.
        {1082, "7.12345", 28, 17, {0xD3, 0x1B}, 3, "7.123"},
        {1083, "65535", 30, 18, {0xFF, 0xFF}, 0, "65535"},
        {1084, "1.6", 32, 19, {0x10, 0x00}, 1, "1.6"},
        {1085, "0.9985", 34, 21, {0x01, 0x27}, 4, "0.9985"},
        // Unsigned in the instrument: below zero, or too large even without decimals.
        {1079, "-5", 26, 14, {}, 0, ""},
        {1083, "65536", 30, 18, {}, 0, ""},
        {1073, "4294967296", 36, 10, {}, 0, ""},
    };
    FlowPage page(device);
    ASSERT_EQ(page.Select(1003, 1).message, "");  // flow from channel 1
    ASSERT_EQ(page.Select(1076, 2).message, "");  // Tf set
    ASSERT_EQ(page.Select(1080, 2).message, "");  // Pf set
    ASSERT_EQ(page.Select(1072, 2).message, "");  // gas
    for (const auto& c : cases) {
        const int model = c.id == 5049 ? 1 : 0;
        ASSERT_EQ(page.Select(1071, model).message, "");
        const std::vector<uint8_t> before = Bytes();
        const cfg::Outcome outcome = page.Edit(c.id, c.typed);
        if (c.stored.empty()) {
            EXPECT_NE(outcome.message, "") << c.typed;
            EXPECT_EQ(Bytes(), before) << c.typed;
            continue;
        }
        EXPECT_EQ(outcome.message, "") << c.typed;
        const auto stored = image().Bytes(Loop(0) + c.at, c.stored.size());
        EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.end()), c.stored) << c.typed;
        EXPECT_EQ(image().U8(Loop(0) + c.decimalsAt), c.decimals) << c.typed;
        EXPECT_EQ(page.View().at(c.id).text, c.shown) << c.typed;
        // Nothing else of the image changed.
        std::vector<uint8_t> after = Bytes();
        for (std::size_t i = 0; i < c.stored.size(); ++i) after[Loop(0) + c.at + i] = before[Loop(0) + c.at + i];
        after[Loop(0) + c.decimalsAt] = before[Loop(0) + c.decimalsAt];
        EXPECT_EQ(after, before) << c.typed;
    }
}

TEST_F(FlowPageTest, TheKFactorOfAFrequencyVortexIsThirtyTwoBits) {
    FlowPage page(device);
    ASSERT_EQ(page.Select(1003, 2).message, "");
    ASSERT_EQ(page.Select(1071, 1).message, "");
    EXPECT_EQ(page.Edit(5049, "123456.5").message, "");
    EXPECT_EQ(image().Get<uint32_t>(Loop(0) + flow::kK), 1234565u);
    EXPECT_EQ(image().U8(Loop(0) + flow::kKDecimals), 1);
}

TEST_F(FlowPageTest, ModelMediumAndModesEnableTheirControls) {
    // Per flow model: meter range and its unit, K and its unit, sqrt, Td, Pd;
    // the unit box's text.
    const struct {
        int model;
        bool meter, k, orifice;
        const char* unit;
    } models[] = {
        {0, true, false, true, "kPa"},
        {1, false, true, false, "Hz"},
        {2, true, false, false, "m3/h"},
    };
    FlowPage page(device);
    ASSERT_EQ(page.Select(1003, 1).message, "");
    for (const auto& m : models) {
        ASSERT_EQ(page.Select(1071, m.model).message, "");
        const cfg::PageView view = page.View();
        for (const int id : {1073, 1074}) EXPECT_EQ(view.at(id).enabled, m.meter) << m.model << " " << id;
        for (const int id : {5049, 1077}) EXPECT_EQ(view.at(id).enabled, m.k) << m.model << " " << id;
        for (const int id : {1075, 1083, 1084}) EXPECT_EQ(view.at(id).enabled, m.orifice) << m.model << " " << id;
        EXPECT_EQ(view.at(1074).items, std::vector<std::string>{m.unit});
    }
    // Per medium: compressibility, Tn and pn only for gas.
    for (const int medium : {0, 1, 2}) {
        ASSERT_EQ(page.Select(1072, medium).message, "");
        const cfg::PageView view = page.View();
        for (const int id : {1085, 1086, 1087}) EXPECT_EQ(view.at(id).enabled, medium == 2) << medium << " " << id;
    }
    // Per mode: none, input, set; the same for Tf and Pf.
    const struct {
        int mode;
        bool channel, value;
    } modes[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    for (const auto& m : modes) {
        ASSERT_EQ(page.Select(1076, m.mode).message, "");
        ASSERT_EQ(page.Select(1080, m.mode).message, "");
        const cfg::PageView view = page.View();
        EXPECT_EQ(view.at(1078).enabled, m.channel) << m.mode;
        EXPECT_EQ(view.at(1079).enabled, m.value) << m.mode;
        EXPECT_EQ(view.at(1081).enabled, m.channel) << m.mode;
        EXPECT_EQ(view.at(1082).enabled, m.value) << m.mode;
    }
    // A mode the page does not know leaves both.
    image().SetU8(Loop(0) + flow::kTfMode, 7);
    EXPECT_TRUE(page.View().at(1078).enabled);
    EXPECT_TRUE(page.View().at(1079).enabled);
}

TEST_F(FlowPageTest, ALoopWithoutFlowChannelKeepsItsSettingsButTakesNothing) {
    FlowPage page(device);
    ASSERT_EQ(page.Select(1003, 3).message, "");
    ASSERT_EQ(page.Edit(1088, "0.1").message, "");
    ASSERT_EQ(page.Select(1003, 0).message, "");  // "None"
    EXPECT_EQ(image().U8(Loop(0) + flow::kChannel), 0);
    const cfg::PageView view = page.View();
    for (const auto& [id, control] : view) EXPECT_EQ(control.enabled, id == 1070 || id == 1003) << id;
    EXPECT_EQ(view.at(1088).text, "0.1");
    const std::vector<uint8_t> before = Bytes();
    EXPECT_EQ(page.Edit(1088, "0.2").message, "");
    EXPECT_EQ(page.Select(1092, 50).message, "");
    EXPECT_EQ(Bytes(), before);
}

TEST_F(FlowPageTest, ListsPercentagesAndLoops) {
    FlowPage page(device);
    cfg::PageView view = page.View();
    // The flow channel box starts with "None", the working-condition ones with channel 1.
    EXPECT_EQ(view.at(1003).items.front(), "None");
    EXPECT_EQ(view.at(1003).items.at(1), "Channel01");
    EXPECT_EQ(view.at(1078).items.front(), "Channel01");
    EXPECT_EQ(view.at(1003).items.size(), static_cast<std::size_t>(device.ChannelCount()) + 1);
    EXPECT_EQ(view.at(1089).items.size(), 201u);
    EXPECT_EQ(view.at(1092).items.size(), 101u);
    EXPECT_EQ(view.at(1092).items.front(), "100 %");
    EXPECT_EQ(view.at(1070).items.at(15), "LOOP16");
    // The third loop: over scale 150 %, little fill 2 at 35 %, its Tf channel 4.
    ASSERT_EQ(page.Select(1070, 2).message, "");
    ASSERT_EQ(page.Select(1003, 1).message, "");
    ASSERT_EQ(page.Select(1092, 50).message, "");
    ASSERT_EQ(page.Select(1091, 35).message, "");
    ASSERT_EQ(page.Select(1078, 3).message, "");
    EXPECT_EQ(image().U8(Loop(2) + flow::kOverScale), 150);
    EXPECT_EQ(image().U8(Loop(2) + flow::kLittleFill2), 35);
    EXPECT_EQ(image().U8(Loop(2) + flow::kTfChannel), 3);
    EXPECT_EQ(image().U8(Loop(0) + flow::kOverScale), 100);
    view = page.View();
    EXPECT_EQ(view.at(1070).selection, 2);
    EXPECT_EQ(view.at(1092).selection, 50);
    // An over scale below 100 % from the instrument selects nothing.
    image().SetU8(Loop(2) + flow::kOverScale, 20);
    EXPECT_EQ(page.View().at(1092).selection, -1);
}

TEST_F(FlowPageTest, TheChineseBuildNamesItsLoops) {
    tseries::Device chinese(kT6BS770, ChineseTexts());
    chinese.InitDefault();
    FlowPage page(chinese);
    const cfg::PageView view = page.View();
    EXPECT_EQ(view.at(1070).items.front(), "补偿01");
    EXPECT_EQ(view.at(1003).items.front(), "无");
    EXPECT_EQ(view.at(1003).items.at(1), "通道01");
}

}  // namespace
