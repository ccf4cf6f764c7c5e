/*
 * Turns the raw bytes of a math channel block into numbers and texts, and derives the unit text
 * that the flow and heat models impose on their channel. DerivedUnit chooses by model, then by
 * that model's own unit code; WriteDerivedUnit stores the result in the head.
 */
#include "math_block.h"

#include <algorithm>
#include <iterator>

#include "utf8_field.h"

namespace k04::math {

double MathBlockView::Number(const cfg::Field& field) const {
    const double stored = cfg::ReadNumber(block_, field);
    if (field.type == cfg::Stored::F32) return stored;
    // A scaled pair finds its decimals in the block, a fixed-scale field in its description:
    // humidity stored as 4550 with 2 decimals reads 45.5.
    const int decimals = field.decimalsAt != cfg::kNoField ? cfg::KeptDecimals(block_, field) : field.decimals;
    return stored / static_cast<double>(cfg::PowerOfTen(decimals));
}

std::string MathBlockView::Text(const cfg::Field& field) const {
    return cfg::ReadUtf8Field(block_.subspan(field.offset, field.bytes));
}

std::string_view DerivedUnit(std::span<const std::uint8_t> block) {
    const MathBlockView view(block);
    const auto pick = [](std::span<const std::string_view> names, int code) {
        return code >= 0 && code < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(code)]
                                                                  : std::string_view{};
    };
    switch (view.Model()) {
        case kFlow: return pick(kFlowUnitNames, view.Code(kFlowUnit));
        case kWaterHeat:
        case kSteamHeat: return pick(kHeatUnitNames, view.Code(kHeatUnit));
        default: return {};
    }
}

bool WriteDerivedUnit(std::span<std::uint8_t> block) {
    const std::string unit(DerivedUnit(block));
    if (unit.empty()) return false;
    const auto field = block.subspan(kUnit.offset, kUnit.bytes);
    // The field is a view into the block, so the old bytes are copied before the write replaces
    // them.
    const std::vector<std::uint8_t> before(field.begin(), field.end());
    cfg::WriteUtf8Field(unit, field, kUnit.columns);
    return !std::equal(before.begin(), before.end(), field.begin());
}

}  // namespace k04::math
