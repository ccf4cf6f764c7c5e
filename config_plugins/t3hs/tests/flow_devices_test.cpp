// The device dialogs' logic without a window: the settings entered through
// each dialog, compared byte for byte with device blocks built by hand; what
// each medium shows; the six-character limit; the shared decimals of a
// range's two ends; the frequency vortex's cut and K-factor; and that only OK
// writes the loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "platform/byte_order.h"

namespace {

using namespace t3hs;
using t3hs::flow_testing::FlowBench;

// A loop on channel 1 with its device kind and medium chosen on the page, and
// a dialog over it driven by `steps`; OK when `accept`.
class DialogBench : public FlowBench {
public:
    DialogBench(FlowDevice device, FlowMedium medium, int channels = 16)
        : FlowBench(kT3HS779, EnglishTexts(), channels) {
        EXPECT_EQ(page->Select(5032, 1).message, "");
        EXPECT_EQ(page->Select(5033, device).message, "");
        EXPECT_EQ(page->Select(5034, medium).message, "");
    }
    void Open(std::function<void(DeviceDialog&)> steps, bool accept = true) {
        driver = [steps, accept](DeviceDialog& dialog) {
            steps(dialog);
            if (accept) {
                EXPECT_EQ(dialog.Accept().message, "");
            }
        };
        EXPECT_EQ(page->Press(5112).message, "");
    }
};

TEST(T3hsFlowDialogs, AnOrificeEnteredThroughTheDialogIsTheBlockBuiltByHand) {
    DialogBench bench(kOrifice, kGas);
    bench.Open([](DeviceDialog& d) {
        EXPECT_EQ(d.Select(1015, 15).message, "");      // cut 1.5 %
        EXPECT_EQ(d.Select(1003, 0).message, "");       // no square root
        EXPECT_EQ(d.Edit(1018, "250.25").message, "");  // dP high, two decimals
        EXPECT_EQ(d.Edit(1016, "-1.5").message, "");    // low with one: both keep two
        EXPECT_EQ(d.Select(1005, 1).message, "");       // kNm3/h
        EXPECT_EQ(d.Select(1006, 2).message, "");       // T set
        EXPECT_EQ(d.Edit(1022, "120.5").message, "");
        EXPECT_EQ(d.Select(1007, 1).message, "");  // P from an input
        EXPECT_EQ(d.Select(1009, 3).message, "");  // Channel04
        EXPECT_EQ(d.Edit(1019, "150").message, "");
        EXPECT_EQ(d.Edit(1020, "1.6").message, "");
        EXPECT_EQ(d.Select(1010, 2).message, "");  // compressibility set
        EXPECT_EQ(d.Edit(1023, "0.9985").message, "");
        EXPECT_EQ(d.Select(1011, 2).message, "");  // gas: refused while "Set"
    });
    const std::vector<uint8_t> expected = {0x6A, 0xFF, 0xC1, 0x61, 2,           // -150, 25025, two decimals
                                           0,    15,   0,    4,    3, 9, 2, 0,  // sqrt, cut, units, kNm3/h, T set
                                           0xB5, 0x04, 1,                       // 120.5
                                           1,    3,    0,    0,    0,           // P from Channel04
                                           150,  0,    0,    16,   0, 1,        // design T and P
                                           2,    0,    0x01, 0x27, 4};          // compressibility 0.9985
    EXPECT_EQ(bench.Loop(0, 0, 32), expected);
}

TEST(T3hsFlowDialogs, TheVortexDialogsWriteOnlyTheirBytes) {
    {
        DialogBench bench(kVortexFr, kSteam);
        bench.image().SetU8(bench.LoopAt(0) + 27, 0x5A);
        bench.image().SetU8(bench.LoopAt(0) + 28, 0x5B);
        bench.Open([](DeviceDialog& d) {
            // After the defaults the K unit shows nothing until picked.
            EXPECT_EQ(d.View().at(1012).selection, -1);
            EXPECT_EQ(d.Select(1012, 1).message, "");
            EXPECT_EQ(d.Edit(1017, "12.345").message, "");
            EXPECT_EQ(d.View().at(1017).text, "12.345");
            // The cut takes a whole number of Hz up to 30000 as typed, and
            // refuses anything else with its range.
            for (const char* refused : {"45000", "2.5", "-1", "30000.5"}) {
                EXPECT_EQ(d.Edit(1015, refused).message, "Data over range, plsease set in 0 - 30000!") << refused;
                EXPECT_EQ(d.View().at(1015).text, "0") << refused;
            }
            EXPECT_EQ(d.Edit(1015, "30000").message, "");
            EXPECT_EQ(d.View().at(1015).text, "30000");
            EXPECT_EQ(d.Select(1005, 1).message, "");  // kg/h
            EXPECT_EQ(d.Select(1007, 2).message, "");
            EXPECT_EQ(d.Edit(1021, "0.6").message, "");
        });
        std::vector<uint8_t> expected(32);
        platform::StoreLe(expected.data(), 12.345f);
        const std::vector<uint8_t> rest = {0x30, 0x75, 3, 0, 1, 4, 3, 6, 1, 0, 0, 0, 0, 2, 0, 6, 0, 1};
        std::copy(rest.begin(), rest.end(), expected.begin() + 4);
        expected[7] = bench.Loop(0, 7, 1)[0];  // not the dialog's
        expected[13] = expected[18] = 0;
        expected[22] = expected[23] = expected[24] = expected[25] = expected[26] = 0;
        expected[27] = 0x5A, expected[28] = 0x5B;
        EXPECT_EQ(bench.Loop(0, 0, 29), std::vector<uint8_t>(expected.begin(), expected.begin() + 29));
    }
    {
        DialogBench bench(kVortexMa, kWater);
        for (std::size_t i = 26; i < 32; ++i) bench.image().SetU8(bench.LoopAt(0) + i, 0x77);
        bench.Open([](DeviceDialog& d) {
            EXPECT_EQ(d.Select(1015, 99).message, "");  // 9.9 %
            EXPECT_EQ(d.View().at(1015).items.at(99), "9.9 %");
            EXPECT_EQ(d.Edit(1016, "4").message, "");
            EXPECT_EQ(d.Edit(1018, "200.5").message, "");
            EXPECT_EQ(d.Select(1005, 2).message, "");  // m3/h
            EXPECT_EQ(d.Select(1007, 1).message, "");  // 1.6 MPa
        });
        // 4.00 .. 200.50: the low end took the pair's two decimals.
        const std::vector<uint8_t> expected = {0x90, 0x01, 0x52, 0x4E, 2,    99,   7,    4,    3,    7,   1,
                                               0,    0,    0,    0,    1,    0,    0,    0,    1,    0,   0,
                                               0,    0,    0,    0,    0x77, 0x77, 0x77, 0x77, 0x77, 0x77};
        EXPECT_EQ(bench.Loop(0, 0, 32), expected);
    }
}

TEST(T3hsFlowDialogs, EachMediumShowsItsRows) {
    const struct {
        FlowMedium medium;
        bool pressureRow, compressibility;
        std::vector<std::string> pressureSources, flowUnits;
    } cases[] = {
        {kSteam, true, false, {"None", "Input", "Set"}, {"t/h", "kg/h"}},
        {kWater, false, false, {"0.6 MPa", "1.6 MPa"}, {"t/h", "kg/h", "m3/h"}},
        {kGas, true, true, {"None", "Input", "Set"}, {"Nm3/h", "kNm3/h"}},
    };
    for (const auto& c : cases) {
        DialogBench bench(kOrifice, c.medium, 0);
        bench.Open(
            [&c](DeviceDialog& d) {
                const cfg::PageView view = d.View();
                for (const int id : {1009, 1021, 1014, 1020, 1123}) EXPECT_EQ(view.at(id).visible, c.pressureRow) << id;
                for (const int id : {1010, 1011, 1023}) EXPECT_EQ(view.at(id).visible, c.compressibility) << id;
                EXPECT_EQ(view.at(1007).items, c.pressureSources);
                EXPECT_EQ(view.at(1005).items, c.flowUnits);
                EXPECT_EQ(view.at(1005).selection, 0);
                // No input channels: the channel boxes are empty.
                EXPECT_TRUE(view.at(1008).items.empty());
                // The unit boxes follow the device and take nothing.
                for (const int id : {1004, 1013, 1014}) EXPECT_FALSE(view.at(id).enabled) << id;
                EXPECT_EQ(view.at(1013).items.at(view.at(1013).selection), "'C");
            },
            false);
    }
}

TEST(T3hsFlowDialogs, SixCharactersAtMostAndOnlyOkWrites) {
    DialogBench bench(kOrifice, kSteam);
    const std::vector<uint8_t> before = bench.Bytes();
    bench.Open(
        [](DeviceDialog& d) {
            // The set temperature takes nothing while it comes from an input.
            const std::string setT = d.View().at(1022).text;
            EXPECT_EQ(d.Edit(1022, "1234567").message, "");
            EXPECT_EQ(d.Edit(1022, "12").message, "");
            EXPECT_EQ(d.View().at(1022).text, setT);
            d.Select(1006, 2);  // set value
            for (const int id : {1016, 1018, 1019, 1020, 1022}) {
                const std::string shown = d.View().at(id).text;
                EXPECT_EQ(d.Edit(id, "1234567").message, "Please input no more than 6 chars!") << id;
                EXPECT_EQ(d.View().at(id).text, shown) << id;
            }
            EXPECT_EQ(d.Edit(1019, "123456").message, "");  // held to 30000
            EXPECT_EQ(d.View().at(1019).text, "30000");
        },
        false);
    EXPECT_EQ(bench.dialogsShown, 1);
    EXPECT_EQ(bench.Bytes(), before);  // cancelled
}

TEST(T3hsFlowDialogs, ARangeEndKeepsTheOtherEndsValue) {
    const struct {
        const char* low;
        const char* high;
        std::vector<const char*> refused;  // further high entries
        int lowStored, highStored, decimals;
    } cases[] = {
        // The defaults 0.00 .. 100.00; a high end without decimals keeps two.
        {nullptr, "100", {}, 0, 10000, 2},
        // A low end of 0.25 cannot share decimals with 30000: refused.
        {"0.25", "250", {"30000", "9e99"}, 25, 25000, 2},
        // As many decimals as both ends still fit with.
        {"1", "3000", {}, 10, 30000, 1},
        {"0.5", "1.25", {}, 50, 125, 2},
    };
    for (const auto& c : cases) {
        DialogBench bench(kOrifice, kSteam);
        bench.Open([&c](DeviceDialog& d) {
            if (c.low) {
                EXPECT_EQ(d.Edit(1016, c.low).message, "") << c.low;
            }
            EXPECT_EQ(d.Edit(1018, c.high).message, "") << c.high;
            for (const char* refused : c.refused)
                EXPECT_EQ(d.Edit(1018, refused).message,
                          "The other end of the range cannot keep its value with these decimals.")
                    << refused;
        });
        EXPECT_EQ(bench.image().Get<int16_t>(bench.LoopAt(0)), c.lowStored) << c.high;
        EXPECT_EQ(bench.image().Get<int16_t>(bench.LoopAt(0) + 2), c.highStored) << c.high;
        EXPECT_EQ(bench.image().U8(bench.LoopAt(0) + 4), c.decimals) << c.high;
    }
}

TEST(T3hsFlowDialogs, FiveDecimalsShowAsStored) {
    DialogBench bench(kOrifice, kSteam);
    bench.Open(
        [](DeviceDialog& d) {
            EXPECT_EQ(d.Edit(1018, "0.2").message, "");
            EXPECT_EQ(d.Edit(1016, ".12345").message, "");
            EXPECT_EQ(d.View().at(1016).text, "0.12345");
            EXPECT_EQ(d.View().at(1018).text, "0.20000");
        },
        false);
    DialogBench vortex(kVortexFr, kGas);
    vortex.Open(
        [](DeviceDialog& d) {
            EXPECT_EQ(d.Edit(1017, ".12345").message, "");
            EXPECT_EQ(d.View().at(1017).text, "0.12345");
            EXPECT_EQ(d.Edit(1017, "9e99").message, "Please input a number the instrument can hold!");
            EXPECT_EQ(d.View().at(1017).text, "0.12345");
        },
        false);
}

}  // namespace
