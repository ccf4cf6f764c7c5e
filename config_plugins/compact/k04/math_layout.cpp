/*
 * Works out from a channel's stored codes which controls show and which of those take no input.
 * LayoutOf starts with the head, stops there for a disabled channel, then adds the group of the
 * math model and, for an enabled flow channel, the device, medium and flow groups. The helpers
 * append to the same lists, so the order of the calls is the order of the result. Nothing is kept
 * between calls: equal codes give equal layouts.
 */
#include "math_layout.h"

#include <initializer_list>

#include "math_ids.h"
#include "math_options.h"

namespace k04::math {
namespace {

using namespace ids;

void Add(std::vector<int>& to, std::initializer_list<int> ids) { to.insert(to.end(), ids); }

// Takes the whole layout, unlike the other group helpers, because water heat also disables a
// control. A flow channel falls to the default, since LayoutOf adds its three groups afterwards.
void ModelGroup(const LayoutCodes& c, Layout& layout) {
    auto& shown = layout.shown;
    switch (c.model) {
        case kWaterHeat:
            Add(shown, {kWaterGroup, kHeatIn, kHeatOut, kWaterUnit, kCalculation, kMakeUpWater});
            // Shown for every calculation but open to input only under code 1; otherwise the page
            // drops edits to it.
            if (c.calculation != 1) layout.disabled.push_back(kMakeUpWater);
            break;
        case kSteamHeat: Add(shown, {kSteamGroup, kFlowLoop, kSteamUnit}); break;
        case kSum:
        case kDifference:
        case kMultiply:
        case kAverage: Add(shown, {kOperandGroup, kFirstLabel, kFirstOperand, kSecondLabel, kSecondOperand}); break;
        case kF0: Add(shown, {kF0Group, kF0Channel, kInterval, kT0, kZ, kClearCondition}); break;
        default: break;
    }
}

// Pipe and throttle: each coefficient only for a user-defined material.
void Materials(const LayoutCodes& c, std::vector<int>& shown) {
    shown.push_back(kTube);
    if (c.tubeMaterial == kUserDefinedMaterial) shown.push_back(kTubeCoefficient);
    shown.push_back(kThrottle);
    if (c.throttleMaterial == kUserDefinedMaterial) shown.push_back(kThrottleCoefficient);
}

void DeviceGroup(const LayoutCodes& c, std::vector<int>& shown) {
    Add(shown, {kDeviceGroup, kDeviceType});
    switch (c.device) {
        case kOrifice:
        case kNozzle:
        case kVenturi:
            Add(shown, {kSubType, kSqrt});
            Materials(c, shown);
            Add(shown, {kD20, kSmallD20});
            break;
        case kVCone:
            shown.push_back(kSqrt);
            Materials(c, shown);
            Add(shown, {kD20, kSmallD20, kCSetup, kESetup});
            break;
        case kDiffP:
            Add(shown, {kDiffPSqrt, kDiffPModel});
            // Variant 0 opens the K table, any other takes the design point. The button and the
            // design temperature both sit in row 7 of the page's table, so they must not show
            // together.
            if (c.variant == 0) {
                shown.push_back(kDiffPKSetup);
            } else {
                Add(shown, {kDesignT, kDesignP});
            }
            break;
        case kVortex: Add(shown, {kVortexType, kKUnit, kVortexKSetup}); break;
        case kLinear: shown.push_back(kLinearType); break;
        case kSyphon: Add(shown, {kSyphonType, kSyphonSqrt, kK1}); break;
        case kMass: shown.push_back(kMassSqrt); break;
        default: break;
    }
}

void MediumGroup(const LayoutCodes& c, std::vector<int>& shown) {
    Add(shown, {kMediumGroup, kMedium});
    // Natural gas has no case below either, so its group is the medium box alone.
    if (c.medium != kNaturalGas) shown.push_back(kLocalPressure);
    switch (c.medium) {
        case kSatSteam: Add(shown, {kCompensation, kHumidity}); break;
        case kLiquid: Add(shown, {kDensity, kSpecificHeat}); break;
        case kSingleGas: Add(shown, {kGas, kGasHumidity, kGasTn}); break;
        case kGeneralGas: Add(shown, {kGeneralHumidity, kGeneralTn, kNormalDensity, kCompressibility}); break;
        case kMixedGas:
        case kArtificialGas: Add(shown, {kMixedHumidity, kMixedTn, kGasSetup}); break;
        case kOil: shown.push_back(kOilSetup); break;
        default: break;
    }
}

// Turns row numbers into control ids. Which rows apply is decided by FlowRows alone, so a new row
// needs a case here and a wider loop there.
void FlowGroup(const LayoutCodes& c, std::vector<int>& shown) {
    shown.push_back(kFlowGroup);
    for (const int row : FlowRows(c.device, c.medium)) {
        switch (row) {
            case 0:
                shown.push_back(kFlowChannel);
                if (c.device != kMass) shown.push_back(kFlowSignalUnit);
                break;
            case 1: Add(shown, {kTemperatureChannel, kTemperatureUnit}); break;
            case 2: Add(shown, {kPressureChannel, kPressureUnit}); break;
            case 3: Add(shown, {kFlowScale, kFlowUnit}); break;
            case 4: shown.push_back(kCommonFlow); break;
            case 5: Add(shown, {kK, kB}); break;
            case 6: shown.push_back(kPowerFailureFill); break;
            case 7: shown.push_back(kSmallFlowFill); break;
            case 8: shown.push_back(kOverRangeFill); break;
            case 9: shown.push_back(kSteamStop); break;
            default: break;
        }
    }
}

}  // namespace

// Leaves rows out without renumbering the rest: a mass device on steam gives 0, 3, 5, 6, 7, 8, 9,
// an orifice on steam all ten.
std::vector<int> FlowRows(int device, int medium) {
    std::vector<int> rows;
    for (int row = 0; row < 10; ++row) {
        if (row == 4 && device > kVenturi) continue;  // the common flow: orifice, nozzle and venturi only
        if ((row == 1 || row == 2) && device == kMass) continue;
        if (row == 9 && medium != kSatSteam && medium != kSteam) continue;
        rows.push_back(row);
    }
    return rows;
}

Layout LayoutOf(const LayoutCodes& c) {
    Layout layout;
    Add(layout.shown, {kChannel, kLast, kNext, kFunction, kTag, kUnit, kScaleLow, kScaleHigh, kModel});
    // The channel box, the step buttons and the function stay enabled, so the user can leave a
    // disabled channel or switch it on again.
    if (c.function == 0) {
        Add(layout.disabled, {kTag, kUnit, kScaleLow, kScaleHigh, kModel});
        return layout;
    }
    // The unit of flow and heat channels follows their unit code.
    if (c.model == kFlow || c.model == kWaterHeat || c.model == kSteamHeat) layout.disabled.push_back(kUnit);
    ModelGroup(c, layout);
    // A function code other than 0 and 1 still gets its model's group, but not the three groups of
    // a flow channel.
    if (c.function != 1 || c.model != kFlow) return layout;
    DeviceGroup(c, layout.shown);
    MediumGroup(c, layout.shown);
    FlowGroup(c, layout.shown);
    return layout;
}

}  // namespace k04::math
