/*
 * Turns a typed double into an integer scaled by a power of ten and stores it with its decimal
 * count. The setters for k, vacuum C and vacuum k pass their field pair to a signed or unsigned
 * store function, and both of those leave the choice of decimals to Fit. The two fields are
 * written together after Fit succeeds, so a refusal leaves the old pair intact.
 */
#include "k04t77x_fields.h"

#include <algorithm>
#include <stdexcept>

#include "numedit/fixed_point.h"

namespace k04t77x {
namespace {

constexpr int kMaxDecimals = 3;

// The largest decimal count <= decimals with which value fits [min, max], and
// the stored integer; false when none does.
bool Fit(double value, int decimals, int64_t min, int64_t max, int64_t& raw, int& fitted) {
    // Starts from the clamped count, so 7 becomes 3 and a negative count 0. For signed 33.333 with
    // 3 decimals, 33333 exceeds 32767, so d drops to 2 and 3333 is stored.
    for (int d = std::clamp(decimals, 0, kMaxDecimals); d >= 0; --d) {
        int64_t candidate = 0;
        try {
            candidate = numedit::ToFixedPoint(value, d);
        } catch (const std::range_error&) {
            // A range error refuses the value at once, without trying fewer decimals.
            return false;
        }
        if (candidate >= min && candidate <= max) {
            raw = candidate;
            fitted = d;
            return true;
        }
    }
    return false;
}

}  // namespace

bool StoreScaledS16(double value, int decimals, LeS16& field, LeU16& decimalsField) {
    int64_t raw = 0;
    int fitted = 0;
    if (!Fit(value, decimals, INT16_MIN, INT16_MAX, raw, fitted)) return false;
    field.set(static_cast<int16_t>(raw));
    decimalsField.set(static_cast<uint16_t>(fitted));
    return true;
}

bool StoreScaledU16(double value, int decimals, LeU16& field, LeU16& decimalsField) {
    int64_t raw = 0;
    int fitted = 0;
    if (!Fit(value, decimals, 0, UINT16_MAX, raw, fitted)) return false;
    field.set(static_cast<uint16_t>(raw));
    decimalsField.set(static_cast<uint16_t>(fitted));
    return true;
}

bool SetInputK(InputChannelBlock& block, double value, int decimals) {
    return StoreScaledS16(value, decimals, block.k, block.kDecimals);
}

bool SetVacuumC(InputChannelBlock& block, double value, int decimals) {
    return StoreScaledU16(value, decimals, block.vacuumC, block.cDecimals);
}

bool SetVacuumK(InputChannelBlock& block, double value, int decimals) {
    return StoreScaledU16(value, decimals, block.vacuumK, block.vacuumKDecimals);
}

}  // namespace k04t77x
