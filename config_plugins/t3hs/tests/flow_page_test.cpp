// The T3HS flow page's logic on a T3HS image: what each control stores at the
// loop's offsets in the models' register layouts, the defaults a device kind
// or medium sets (with the question before a medium discards settings), what
// a loop without a flow channel takes, the loop steps, Copy and Paste, and
// which dialog "Setting" opens.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "t9hs_models.h"

namespace {

using namespace t3hs;
using t3hs::flow_testing::FlowBench;

// The device block after a device kind and medium were chosen, built from the
// defaults table by hand (bytes 0 .. 31; 0xAA: left as it was).
std::vector<uint8_t> Defaults(FlowDevice device, FlowMedium medium) {
    std::vector<uint8_t> b(32, 0xAA);
    const uint8_t unit = medium == kGas ? 8 : 5;
    switch (device) {
        case kOrifice:
            b = {0, 0,    0x10, 0x27, 2, 1,   0, 0, 4, 3, unit, 1,    0xAA, 0,    0,    0,
                 1, 0xAA, 0,    0,    0, 100, 0, 0, 6, 0, 1,    0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
            break;
        case kVortexFr:
            b = {0, 0, 0x80, 0x3F, 0, 0, 0, 0xAA, 2, 4, 3, unit, 1, 0xAA, 0, 0, 0, 1, 0xAA, 0, 0, 1};
            b.resize(32, 0xAA);
            break;
        case kVortexMa:
            b = {0, 0, 0x10, 0x27, 2, 0, 7, 4, 3, unit, 1, 0xAA, 0, 0, 0, 1, 0xAA, 0, 0, 1};
            b.resize(32, 0xAA);
            break;
        default: break;
    }
    return b;
}

TEST(T3hsFlowPage, StoresEachControlAtTheLoopsOffsets) {
    FlowBench bench(kT3HS779, EnglishTexts());
    FlowPage& page = *bench.page;
    ASSERT_EQ(page.Select(5109, 2).message, "");  // LOOP03
    EXPECT_EQ(bench.LoopAt(2), 1692u + 128u);
    const std::vector<uint8_t> before = bench.Bytes();
    ASSERT_EQ(page.Select(5032, 5).message, "");   // Channel05
    ASSERT_EQ(page.Select(5035, 30).message, "");  // little fill 30 %
    ASSERT_EQ(page.Select(5036, 7).message, "");
    ASSERT_EQ(page.Select(5037, 50).message, "");  // 150 %
    ASSERT_EQ(page.Select(5038, 200).message, "");
    ASSERT_EQ(page.Edit(5110, "1.23456").message, "");  // four decimals kept
    ASSERT_EQ(page.Edit(5111, "0.1013").message, "");
    const std::vector<uint8_t> loop = bench.Loop(2, 33, 13);
    EXPECT_EQ(loop, (std::vector<uint8_t>{5, 0, 0, 30, 7, 150, 200, 0xF5, 0x03, 4, 0x39, 0x30, 4}));
    // Nothing else of the image changed.
    std::vector<uint8_t> after = bench.Bytes();
    for (std::size_t i = 33; i < 46; ++i) after[bench.LoopAt(2) + i] = before[bench.LoopAt(2) + i];
    EXPECT_EQ(after, before);

    const cfg::PageView view = page.View();
    EXPECT_EQ(view.at(5109).selection, 2);
    EXPECT_EQ(view.at(5109).items.at(15), "LOOP16");
    EXPECT_EQ(view.at(5032).selection, 5);
    EXPECT_EQ(view.at(5032).items.size(), 17u);  // "None" and always sixteen channels
    EXPECT_EQ(view.at(5032).items.at(16), "Channel16");
    EXPECT_EQ(view.at(5035).items.size(), 31u);
    EXPECT_EQ(view.at(5037).items.front(), "100%");
    EXPECT_EQ(view.at(5037).selection, 50);
    EXPECT_EQ(view.at(5038).items.size(), 201u);
    EXPECT_EQ(view.at(5110).text, "1.2345");
    EXPECT_EQ(view.at(5111).text, "0.1013");

    // Refused: too large for the field even without decimals; nothing written.
    const std::vector<uint8_t> kept = bench.Bytes();
    EXPECT_NE(page.Edit(5110, "40000").message, "");
    EXPECT_NE(page.Edit(5111, "1e999").message, "");
    EXPECT_EQ(bench.Bytes(), kept);
}

TEST(T3hsFlowPage, ModelsDifferInOverScaleAndDecimals) {
    // T3HS779 (and T9HS844 on it) stores the over scale as the percent;
    // T3HS774, T3HS749, T3HS748 and T3HS742 keep every fraction digit typed.
    const struct {
        const tseries::Model& model;
        std::size_t loops;
        uint8_t overScale;              // item 50 (150 %)
        std::vector<uint8_t> multiple;  // "0.12345"
    } cases[] = {
        {kT3HS779, 1692, 150, {0xD2, 0x04, 4}},      {t9hs::kT9HS844, 1692, 150, {0xD2, 0x04, 4}},
        {kT3HS844, 1692, 50, {0xD2, 0x04, 4}},       {t9hs::kT9HS779, 1692, 50, {0xD2, 0x04, 4}},
        {kT3HS778, 1692, 50, {0xD2, 0x04, 4}},       {kT3HS772, 1688, 50, {0xD2, 0x04, 4}},
        {kT3HS774, 1688, 50, {0x39, 0x30, 5}},       {kT3HS749, 1624, 50, {0x39, 0x30, 5}},
        {kT3HS742, 1620, 50, {0x39, 0x30, 5}},       {kT3HS748, 1620, 50, {0x39, 0x30, 5}},
        {t9hs::kT9HS748, 1620, 50, {0x39, 0x30, 5}},
    };
    for (const auto& c : cases) {
        FlowBench bench(c.model, EnglishTexts());
        ASSERT_EQ(bench.LoopAt(0), c.loops) << c.model.code;
        // The defaults' local pressure in every loop.
        ASSERT_EQ(bench.device.InitDefault(), 1);
        EXPECT_EQ(bench.Loop(15, flow::kLocalPressure, 3), (std::vector<uint8_t>{0xF5, 0x03, 4})) << c.model.code;
        EXPECT_EQ(bench.page->View().at(5111).text, "0.1013") << c.model.code;
        ASSERT_EQ(bench.page->Select(5032, 1).message, "");
        ASSERT_EQ(bench.page->Select(5037, 50).message, "");
        ASSERT_EQ(bench.page->Edit(5110, "0.12345").message, "");
        EXPECT_EQ(bench.image().U8(c.loops + flow::kOverScale), c.overScale) << c.model.code;
        EXPECT_EQ(bench.Loop(0, flow::kMultiple, 3), c.multiple) << c.model.code;
        EXPECT_EQ(bench.page->View().at(5037).selection, 50) << c.model.code;
        // A byte below 100 where the percent itself is stored: the older
        // form, shown as its item, unmarked, and kept.
        bench.image().SetU8(c.loops + flow::kOverScale, 30);
        const cfg::ControlView older = bench.page->View().at(5037);
        const bool percent = c.overScale == 150;
        EXPECT_EQ(older.selection, 30) << c.model.code;
        EXPECT_EQ(older.outOfRange.empty(), true) << c.model.code;
        bench.image().SetU8(c.loops + flow::kOverScale, 150);
        EXPECT_EQ(bench.page->View().at(5037).selection, percent ? 50 : -1) << c.model.code;
        EXPECT_EQ(bench.image().U8(c.loops + flow::kOverScale), 150);
    }
}

TEST(T3hsFlowPage, ADeviceKindOrMediumSetsTheDeviceDefaults) {
    for (const FlowDevice device : {kOrifice, kVortexFr, kVortexMa}) {
        for (const FlowMedium medium : {kSteam, kWater, kGas}) {
            FlowBench bench(kT3HS844, EnglishTexts());
            for (std::size_t i = 0; i < kLoopBytes; ++i) bench.image().SetU8(bench.LoopAt(0) + i, 0xAA);
            bench.image().SetU8(bench.LoopAt(0) + flow::kDevice, 0);
            bench.image().SetU8(bench.LoopAt(0) + flow::kMedium, 0);
            ASSERT_EQ(bench.page->Select(5033, device).message, "");
            // The kind alone gives the defaults with the first unit of no medium.
            EXPECT_EQ(bench.Loop(0, 0, 32), Defaults(device, kNoMedium)) << int(device);
            ASSERT_EQ(bench.page->Select(5034, medium).message, "");
            EXPECT_EQ(bench.questions.size(), 1u);
            EXPECT_EQ(bench.Loop(0, 0, 32), Defaults(device, medium)) << int(device) << " " << int(medium);
            EXPECT_EQ(bench.Loop(0, 32, 4), (std::vector<uint8_t>{0xAA, 0xAA, device, medium}));
            EXPECT_EQ(bench.Loop(0, 46, 18), std::vector<uint8_t>(18, 0xAA));
        }
    }
}

TEST(T3hsFlowPage, AMediumChangeAsksBeforeItDiscardsTheDevicesSettings) {
    FlowBench bench(kT3HS779, ChineseTexts());
    FlowPage& page = *bench.page;
    ASSERT_EQ(page.Select(5032, 1).message, "");
    // No device: nothing to discard, no question; only the medium is stored.
    std::vector<uint8_t> before = bench.Bytes();
    ASSERT_EQ(page.Select(5034, kSteam).message, "");
    EXPECT_TRUE(bench.questions.empty());
    before[bench.LoopAt(0) + flow::kMedium] = kSteam;
    EXPECT_EQ(bench.Bytes(), before);

    ASSERT_EQ(page.Select(5033, kOrifice).message, "");
    bench.image().Set<int16_t>(bench.LoopAt(0) + 2, 2500);  // the user's dP range
    before = bench.Bytes();
    bench.answer = false;
    ASSERT_EQ(page.Select(5034, kGas).message, "");
    ASSERT_EQ(bench.questions.size(), 1u);
    EXPECT_EQ(bench.questions[0], "更换介质将把本回路的设备参数恢复为默认值。是否继续？");
    EXPECT_EQ(bench.Bytes(), before);
    EXPECT_EQ(page.View().at(5034).selection, kSteam);
    // The same medium again is no change.
    ASSERT_EQ(page.Select(5034, kSteam).message, "");
    EXPECT_EQ(bench.questions.size(), 1u);
}

TEST(T3hsFlowPage, ALoopWithoutFlowChannelTakesNothingButItsChannel) {
    FlowBench bench(kT3HS779, EnglishTexts());
    FlowPage& page = *bench.page;
    ASSERT_EQ(page.Select(5032, 3).message, "");
    ASSERT_EQ(page.Edit(5111, "0.5").message, "");
    ASSERT_EQ(page.Select(5032, 0).message, "");  // "None"
    cfg::PageView view = page.View();
    for (const auto& [id, control] : view) {
        const bool free = id == 5109 || id == 5055 || id == 5054 || id == 5032 || id == 5057;
        EXPECT_EQ(control.enabled, free) << id;  // Paste too: nothing copied yet
    }
    EXPECT_EQ(view.at(5111).text, "0.5");
    const std::vector<uint8_t> before = bench.Bytes();
    EXPECT_EQ(page.Edit(5111, "0.2").message, "");
    EXPECT_EQ(page.Select(5037, 10).message, "");
    EXPECT_EQ(page.Select(5033, kOrifice).message, "");
    EXPECT_EQ(page.Press(5112).message, "");
    EXPECT_EQ(bench.Bytes(), before);
    EXPECT_EQ(bench.dialogsShown, 0);
}

TEST(T3hsFlowPage, StepsAndCopiesLoops) {
    FlowBench bench(kT3HS779, EnglishTexts());
    FlowPage& page = *bench.page;
    // Prev on the first loop and Next on the last keep the loop.
    ASSERT_EQ(page.Press(5055).message, "");
    EXPECT_EQ(page.Loop(), 0);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(page.Press(5054).message, "");
    EXPECT_EQ(page.Loop(), 15);
    ASSERT_EQ(page.Press(5055).message, "");
    EXPECT_EQ(page.View().at(5109).selection, 14);

    // Paste before any Copy takes nothing (and is disabled).
    for (std::size_t i = 0; i < kLoopBytes; ++i) bench.image().SetU8(bench.LoopAt(14) + i, static_cast<uint8_t>(i + 1));
    EXPECT_FALSE(page.View().at(5058).enabled);
    const std::vector<uint8_t> before = bench.Bytes();
    EXPECT_EQ(page.Paste().message, "");
    EXPECT_EQ(bench.Bytes(), before);

    ASSERT_EQ(page.Press(5057).message, "");
    EXPECT_TRUE(page.View().at(5058).enabled);
    ASSERT_EQ(page.Select(5109, 3).message, "");
    ASSERT_EQ(page.Press(5058).message, "");
    EXPECT_EQ(bench.Loop(3), bench.Loop(14));
    EXPECT_EQ(bench.Loop(2), std::vector<uint8_t>(kLoopBytes, 0));
}

TEST(T3hsFlowPage, SettingOpensTheDialogOfTheLoopsDeviceKind) {
    const struct {
        uint8_t device, medium;
        int shown;  // 0: no dialog
        std::size_t bytes;
    } cases[] = {
        {kNoDevice, kGas, 0, 0},    {kOrifice, kNoMedium, 0, 0}, {kOrifice, kSteam, 1, 32},
        {kVortexFr, kWater, 1, 28}, {kVortexMa, kGas, 1, 26},
    };
    for (const auto& c : cases) {
        FlowBench bench(kT3HS779, EnglishTexts(), 4);
        bench.image().SetU8(bench.LoopAt(0) + flow::kChannel, 1);
        bench.image().SetU8(bench.LoopAt(0) + flow::kDevice, c.device);
        bench.image().SetU8(bench.LoopAt(0) + flow::kMedium, c.medium);
        std::size_t edited = 0;
        std::vector<std::string> channels;
        bench.driver = [&](DeviceDialog& dialog) {
            edited = dialog.Fields().bytes;
            channels = dialog.View().at(1008).items;
        };
        ASSERT_EQ(bench.page->Press(5112).message, "");
        EXPECT_EQ(bench.dialogsShown, c.shown) << int(c.device) << " " << int(c.medium);
        EXPECT_EQ(edited, c.bytes);
        if (c.shown) {
            EXPECT_EQ(channels, (std::vector<std::string>{"Channel01", "Channel02", "Channel03", "Channel04"}));
        }
    }
}

}  // namespace
