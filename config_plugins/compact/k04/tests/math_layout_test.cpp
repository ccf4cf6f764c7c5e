// The math page's layout: which controls show, in which order, for each math
// model and for every device type against every medium class, read from the
// page's group tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "math_ids.h"
#include "math_layout.h"

namespace k04::math {
namespace {

using namespace ids;
using Ids = std::vector<int>;

// Every expected list in the two whole-layout tests starts with these nine ids. They are compared
// as vectors, so their order here is part of what is checked.
const Ids kHead = {kChannel, kLast, kNext, kFunction, kTag, kUnit, kScaleLow, kScaleHigh, kModel};

// Appends the parts in the order given and keeps duplicates, so a control listed twice by the
// layout would not match an expectation that names it once.
Ids Join(std::initializer_list<Ids> parts) {
    Ids all;
    for (const Ids& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Compares whole vectors, so a missing, extra or misplaced control fails its row. The shown and
// the disabled list are checked separately: a disabled control such as kUnit still has to be among
// the shown ones.
TEST(MathLayout, EachModelShowsItsGroupAndDisablesWhatItDerives) {
    struct Case {
        const char* name;
        LayoutCodes codes;
        Ids shown;
        Ids disabled;
    };
    // Fields a row does not name keep the defaults of LayoutCodes. The first row has model 1 but
    // function 0 and still expects the head alone, so a function of 0 hides the model's group. The
    // two water heat rows show the same controls; setting calculation to 1 only takes kMakeUpWater
    // off the disabled list. An unknown model such as 12 leaves the head with nothing disabled,
    // not even kUnit.
    const Case cases[] = {
        {"disabled channel", {.function = 0, .model = 1}, kHead, {kTag, kUnit, kScaleLow, kScaleHigh, kModel}},
        {"water heat by enthalpy",
         {.function = 1, .model = 1},
         Join({kHead, {kWaterGroup, kHeatIn, kHeatOut, kWaterUnit, kCalculation, kMakeUpWater}}),
         {kUnit, kMakeUpWater}},
        {"water heat by heat",
         {.function = 1, .model = 1, .calculation = 1},
         Join({kHead, {kWaterGroup, kHeatIn, kHeatOut, kWaterUnit, kCalculation, kMakeUpWater}}),
         {kUnit}},
        {"steam heat", {.function = 1, .model = 2}, Join({kHead, {kSteamGroup, kFlowLoop, kSteamUnit}}), {kUnit}},
        {"sum",
         {.function = 1, .model = 3},
         Join({kHead, {kOperandGroup, kFirstLabel, kFirstOperand, kSecondLabel, kSecondOperand}}),
         {}},
        {"difference",
         {.function = 1, .model = 4},
         Join({kHead, {kOperandGroup, kFirstLabel, kFirstOperand, kSecondLabel, kSecondOperand}}),
         {}},
        {"multiply",
         {.function = 1, .model = 5},
         Join({kHead, {kOperandGroup, kFirstLabel, kFirstOperand, kSecondLabel, kSecondOperand}}),
         {}},
        {"average",
         {.function = 1, .model = 6},
         Join({kHead, {kOperandGroup, kFirstLabel, kFirstOperand, kSecondLabel, kSecondOperand}}),
         {}},
        {"F0",
         {.function = 1, .model = 7},
         Join({kHead, {kF0Group, kF0Channel, kInterval, kT0, kZ, kClearCondition}}),
         {}},
        {"unknown model", {.function = 1, .model = 12}, kHead, {}},
        // A function code other than 0 and 1 shows the model's group but no flow groups.
        {"function 2 on flow", {.function = 2, .model = 0}, kHead, {kUnit}},
    };
    // The trace puts the row's name into a failure message. EXPECT rather than ASSERT lets the
    // remaining rows run after one has failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout layout = LayoutOf(c.codes);
        EXPECT_EQ(layout.shown, c.shown);
        EXPECT_EQ(layout.disabled, c.disabled);
    }
}

// The device group's controls by device type (materials not user-defined).
Ids DeviceIds(int device, int diffPModel) {
    // No coefficient ids here: the caller leaves both material codes at their defaults, and the
    // coefficients have a test of their own below.
    const Ids materials = {kTube, kThrottle};
    switch (device) {
        case 0:
        case 1:
        case 2: return Join({{kDeviceGroup, kDeviceType, kSubType, kSqrt}, materials, {kD20, kSmallD20}});
        // Type 3 keeps the materials and diameters of types 0 to 2 but has no kSubType, and ends
        // with two setup buttons of its own.
        case 3: return Join({{kDeviceGroup, kDeviceType, kSqrt}, materials, {kD20, kSmallD20, kCSetup, kESetup}});
        case 4:
            return diffPModel == 0 ? Ids{kDeviceGroup, kDeviceType, kDiffPSqrt, kDiffPModel, kDiffPKSetup}
                                   : Ids{kDeviceGroup, kDeviceType, kDiffPSqrt, kDiffPModel, kDesignT, kDesignP};
        case 5: return {kDeviceGroup, kDeviceType, kVortexType, kKUnit, kVortexKSetup};
        case 6: return {kDeviceGroup, kDeviceType, kLinearType};
        case 7: return {kDeviceGroup, kDeviceType, kSyphonType, kSyphonSqrt, kK1};
        case 8: return {kDeviceGroup, kDeviceType, kMassSqrt};
    }
    // Reached only for a code outside 0 to 8, which the loops below do not produce.
    return {};
}

// The medium group's controls by medium class. Classes 0 to 8 begin with the same three ids and
// differ in what follows; class 9 is written out because it lacks kLocalPressure.
Ids MediumIds(int medium) {
    const Ids frame = {kMediumGroup, kMedium, kLocalPressure};
    switch (medium) {
        case 0: return Join({frame, {kCompensation, kHumidity}});
        case 1:
        case 2: return frame;
        case 3: return Join({frame, {kDensity, kSpecificHeat}});
        case 4: return Join({frame, {kGas, kGasHumidity, kGasTn}});
        case 5: return Join({frame, {kGeneralHumidity, kGeneralTn, kNormalDensity, kCompressibility}});
        case 6:
        case 7: return Join({frame, {kMixedHumidity, kMixedTn, kGasSetup}});
        case 8: return Join({frame, {kOilSetup}});
        case 9: return {kMediumGroup, kMedium};
    }
    return {};
}

// Builds the flow group from top to bottom, so the order of the insertions is the order expected
// on the page. Device 0 with medium 0 gets every row, 2 + 5 + 2 + 1 + 5 + 1 = 16 ids; device 8
// with medium 9 gets 2 + 2 + 5 = 9.
Ids FlowIds(int device, int medium) {
    Ids ids = {kFlowGroup, kFlowChannel};
    // Type 8 goes without the signal unit and without the temperature and pressure inputs.
    if (device != 8)
        ids.insert(ids.end(),
                   {kFlowSignalUnit, kTemperatureChannel, kTemperatureUnit, kPressureChannel, kPressureUnit});
    ids.insert(ids.end(), {kFlowScale, kFlowUnit});
    // Only types 0 to 2 have this row, and it sits between the flow unit and kK.
    if (device <= 2) ids.push_back(kCommonFlow);
    ids.insert(ids.end(), {kK, kB, kPowerFailureFill, kSmallFlowFill, kOverRangeFill});
    // The one row here that depends on the medium; it comes last, for classes 0 and 1.
    if (medium == 0 || medium == 1) ids.push_back(kSteamStop);
    return ids;
}

// Covers 9 device types by 10 medium classes, and device 4 a second time for its other model: 100
// layouts in all.
TEST(MathLayout, FlowCompensationShowsDeviceMediumAndFlowRowsForEveryPair) {
    for (int device = 0; device <= 8; ++device) {
        for (int medium = 0; medium <= 9; ++medium) {
            // Only device 4 lays out its group by this model, so only there does the loop run
            // twice, for 0 and 1.
            for (int diffPModel = 0; diffPModel <= (device == 4 ? 1 : 0); ++diffPModel) {
                SCOPED_TRACE(testing::Message() << "device " << device << " medium " << medium);
                const LayoutCodes codes{
                    .function = 1, .model = 0, .device = device, .variant = diffPModel, .medium = medium};
                const Layout layout = LayoutOf(codes);
                // The groups follow the head in a fixed order: device, medium, flow.
                EXPECT_EQ(layout.shown,
                          Join({kHead, DeviceIds(device, diffPModel), MediumIds(medium), FlowIds(device, medium)}));
                // In flow compensation the unit is disabled whatever the device and the medium.
                EXPECT_EQ(layout.disabled, Ids{kUnit});
            }
        }
    }
}

// Material code 17 is the user-defined one. Each material controls its own coefficient only, and
// the neighbouring code 16 must show neither.
TEST(MathLayout, CoefficientsShowOnlyForUserDefinedMaterials) {
    for (int device = 0; device <= 3; ++device) {
        // Lays out the page afresh for one pair of material codes and tells whether the control is
        // among those shown.
        const auto shows = [device](int tube, int throttle, int id) {
            const Layout l = LayoutOf(
                {.function = 1, .model = 0, .device = device, .tubeMaterial = tube, .throttleMaterial = throttle});
            return std::find(l.shown.begin(), l.shown.end(), id) != l.shown.end();
        };
        EXPECT_TRUE(shows(17, 0, kTubeCoefficient));
        EXPECT_FALSE(shows(17, 0, kThrottleCoefficient));
        EXPECT_TRUE(shows(3, 17, kThrottleCoefficient));
        EXPECT_FALSE(shows(16, 16, kTubeCoefficient));
        // In order: each coefficient right after its material.
        const Layout both =
            LayoutOf({.function = 1, .model = 0, .device = device, .tubeMaterial = 17, .throttleMaterial = 17});
        const auto tube = std::find(both.shown.begin(), both.shown.end(), kTube);
        // Stops the test when kTube is missing, since the next line steps on from the iterator and
        // must not do so from end().
        ASSERT_NE(tube, both.shown.end());
        // Four ids from kTube on: a coefficient put at the end of the group instead of beside its
        // material would pass the checks above but fail here.
        EXPECT_EQ(Ids(tube, tube + 4), (Ids{kTube, kTubeCoefficient, kThrottle, kThrottleCoefficient}));
    }
    // Other devices have no materials whatever is stored.
    const Layout vortex = LayoutOf({.function = 1, .model = 0, .device = 5, .tubeMaterial = 17});
    // Device 5 is laid out with tube material 17 stored, so a stale code from an earlier device
    // type must not bring the coefficient back.
    EXPECT_EQ(std::count(vortex.shown.begin(), vortex.shown.end(), kTubeCoefficient), 0);
}

}  // namespace
}  // namespace k04::math
