// The math block's codings through its fields: what a typed text stores
// (value and decimals), what the stored bytes show, the signed cases, and the
// fields' places against the block map.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "math_block.h"
#include "math_options.h"
#include "numedit/num_edit_form.h"
#include "platform/byte_order.h"
#include "texts.h"

namespace k04::math {
namespace {

using Block = std::array<std::uint8_t, kBlockSize>;

// One text typed into a field, with the value and decimals it must store and the text it must show
// afterwards. Typed and shown text differ where digits are cut or where a fixed scale adds zeros.
struct CodingCase {
    const char* name;
    cfg::Field field;
    const char* typed;
    std::int64_t stored;  // the value field as its type reads it (floats: times 10)
    int decimals;         // in the decimals byte; -1 for fields without one
    const char* shown;
};

// Loads the field as a form would and returns its text. Fields with a decimals byte are shown with
// the decimals kept in the block, the others with the fixed number in their description, so the
// same helper serves both kinds.
std::string Shown(const Block& block, const cfg::Field& field) {
    const cfg::Resolved row{field,
                            field.decimalsAt != cfg::kNoField ? cfg::KeptDecimals(block, field) : field.decimals,
                            {},
                            false,
                            nullptr};
    cfg::ControlView view;
    cfg::LoadField(block, row, EnglishTexts(), numedit::kDefaultForm, view);
    return view.text;
}

TEST(MathCodings, TypedTextsStoreValueAndDecimalsAndShowAsStored) {
    // Surplus digits are cut, not rounded: 12.3456 with three decimals stores 12345, and 20.55 on
    // the scale of ten stores 205. On a fixed scale of two decimals 12.3 becomes 1230 and is shown
    // as 12.30.
    const CodingCase cases[] = {
        {"scaled pair 12.5", kD20, "12.5", 125, 1, "12.5"},
        {"scaled pair keeps typed zeros", kD20, "12.50", 1250, 2, "12.50"},
        {"scaled pair at most 3 decimals", kSmallD20, "1.23456", 1234, 3, "1.234"},
        {"bias keeps 0.1", kLocalPressure, "0.1", 1, 1, "0.1"},
        {"integer", kFlowScale, "5000", 5000, 0, "5000"},
        {"signed pair negative", kDesignTemperature, "-40.5", -405, 1, "-40.5"},
        {"signed b", kCorrectionB, "-0.125", -125, 3, "-0.125"},
        {"signed oil temperature", OilTemperature(3), "-999.99", -99999, 2, "-999.99"},
        {"gas fraction", GasFraction(10), "12.3456", 12345, 3, "12.345"},
        {"fixed scale percent ignores typed decimals", kHumidity, "12.3", 1230, -1, "12.30"},
        {"fixed scale x10", kMakeUpWater, "20.55", 205, -1, "20.5"},
        {"fill 500 %", kOverRangeFill, "500", 50000, -1, "500.00"},
        {"float", kT0, "121.1", 1211, -1, "121.1"},
        {"float negative moves away from zero", kZ, "-10", -100, -1, "-10.0"},
    };
    for (const CodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Block block{};
        const cfg::Resolved row{c.field, c.field.decimals, {}, false, nullptr};
        // An empty message means the text was accepted, which includes texts that lost surplus
        // digits.
        EXPECT_EQ(cfg::StoreText(block, row, c.typed, numedit::kDefaultForm).message, "");
        if (c.field.type == cfg::Stored::F32) {
            // The cast drops the fraction, so half a unit is added away from zero first. 121.1 is
            // slightly less as a float and would otherwise give 1210; for -10 the sum is -100.5,
            // which is cut to -100.
            EXPECT_EQ(static_cast<std::int64_t>(cfg::ReadNumber(block, c.field) * 10 + (c.stored < 0 ? -0.5 : 0.5)),
                      c.stored);
        } else {
            EXPECT_EQ(cfg::ReadInteger(block, c.field), c.stored);
        }
        // Fields without a decimals byte must be left out here, since their decimalsAt is no valid
        // index into the block.
        if (c.decimals >= 0) {
            EXPECT_EQ(block[c.field.decimalsAt], c.decimals);
        }
        EXPECT_EQ(Shown(block, c.field), c.shown);
    }
}

TEST(MathCodings, DecimalsFromTheInstrumentAreClampedForDisplay) {
    Block block{};
    // The value and its decimals byte are written straight into the block, bypassing StoreText,
    // because typed text could not produce a decimals byte of 200.
    platform::StoreLe(block.data() + kD20.offset, std::uint32_t{12345});
    block[kD20.decimalsAt] = 200;
    // 200 decimals are cut down to 3, so 12345 is shown as 12.345; the numeric view below must
    // apply the same limit, or text and calculation would disagree.
    EXPECT_EQ(Shown(block, kD20), "12.345");
    EXPECT_DOUBLE_EQ(MathBlockView(block).Number(kD20), 12.345);
}

TEST(MathBlock, FieldsLieInTheirSubBlocks) {
    struct Place {
        cfg::Field field;
        // The first bound is included, the second is one past the end. Each range begins eight
        // bytes after the previous one ends, which leaves room for the next header: 120 is
        // followed by 128, 440 by 448.
        std::size_t from, to;  // the sub-block's bytes after its header
    };
    const Place places[] = {
        {kFunction, 8, 120},         {kModel, 8, 120},
        {kDeviceType, 128, 440},     {kThrottleCoefficient, 128, 440},
        {kMedium, 448, 476},         {kHumidity, 448, 476},
        {GasFraction(17), 484, 728}, {OilSpecificHeat(9), 484, 728},
        {kPressureUnit, 736, 780},   {kMakeUpWater, 788, 796},
        {kF0Channel, 804, 824},
    };
    for (const Place& p : places) {
        EXPECT_GE(p.field.offset, p.from);
        // The field's width is added, so a field that starts inside its sub-block but runs into
        // the next header fails too.
        EXPECT_LE(p.field.offset + cfg::FieldWidth(p.field), p.to);
    }
    // These pin single table entries, where a wrong stride would still stay inside the sub-block:
    // the fifth C value must end at byte 324, and the K table must begin on the same byte as kK1.
    EXPECT_EQ(kCTable.Value(4).offset + 4, 324u);
    EXPECT_EQ(kETable.Node(9).decimalsAt, 429u);
    EXPECT_EQ(kKTable.Value(0).offset, kK1.offset);
}

TEST(MathBlock, DerivedUnitFollowsTheFunctionClass) {
    Block block{};
    block[kFlowUnit.offset] = 1;
    // The result tells whether the unit text changed, so a second call with the same choices
    // returns false.
    EXPECT_TRUE(WriteDerivedUnit(block));
    EXPECT_EQ(MathBlockView(block).Text(kUnit), "t/h");
    EXPECT_FALSE(WriteDerivedUnit(block));  // already so
    // For a heat model the unit comes from the heat unit's row and no longer from the flow unit,
    // which is still 1 here.
    platform::StoreLe(block.data() + kModel.offset, std::uint16_t{kSteamHeat});
    block[kHeatUnit.offset] = 2;
    WriteDerivedUnit(block);
    EXPECT_EQ(MathBlockView(block).Text(kUnit), "GJ/h");
    platform::StoreLe(block.data() + kModel.offset, std::uint16_t{kSum});
    EXPECT_FALSE(WriteDerivedUnit(block));  // typed by the user
    // The row is set to 9 while the model is still kSum, then the model goes back to kFlow, so the
    // last call does look the row up and finds none.
    block[kFlowUnit.offset] = 9;            // no such unit: nothing written
    platform::StoreLe(block.data() + kModel.offset, std::uint16_t{kFlow});
    EXPECT_FALSE(WriteDerivedUnit(block));
}

TEST(MathOptions, BothBuildsCarryEveryListWithTheSameRows) {
    const int lists[] = {list::kFunction,
                         list::kModels,
                         list::kDeviceTypes,
                         list::kOrificeTypes,
                         list::kNozzleTypes,
                         list::kVenturiTypes,
                         list::kSqrt,
                         list::kMassSqrt,
                         list::kDiffPModels,
                         list::kVortexTypes,
                         list::kKUnits,
                         list::kLinearTypes,
                         list::kSyphonTypes,
                         list::kMaterials,
                         list::kMedia,
                         list::kCompensation,
                         list::kGases,
                         list::kNormalTemperatures,
                         list::kTemperatureUnits,
                         list::kPressureUnits,
                         list::kFlowUnits,
                         list::kHeatUnits,
                         list::kCalculations,
                         list::kClearConditions};
    for (const int id : lists) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(EnglishTexts().List(id).empty());
        // Constants such as kUserDefinedMaterial serve as row numbers in either language, so a row
        // missing from one list would shift the meaning of those behind it.
        EXPECT_EQ(EnglishTexts().List(id).size(), ChineseTexts().List(id).size());
    }
    EXPECT_EQ(EnglishTexts().List(list::kMaterials).size(), 18u);
    EXPECT_EQ(EnglishTexts().List(list::kMaterials)[kUserDefinedMaterial], "UserDefine");
    // Eighteen rows agree with the gas fraction fields, of which index 17 is used above.
    EXPECT_EQ(ChineseTexts().List(list::kGases).size(), 18u);
    EXPECT_EQ(ChineseTexts().List(list::kModels)[kF0], "F0");
    // The two square root lists have different words in row 1, so exchanging their ids would be
    // noticed even where their lengths agree.
    EXPECT_EQ(ChineseTexts().List(list::kSqrt)[1], "本机开方");
    EXPECT_EQ(ChineseTexts().List(list::kMassSqrt)[1], "开方");
}

}  // namespace
}  // namespace k04::math
