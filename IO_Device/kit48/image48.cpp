/*
 * Converts the image's packed fields: value groups become floats, and energies in hundredths
 * travel between int64 and five little-endian bytes. EnergyCentis brings a double into the model's
 * limits first, because StoreEnergy40 keeps only the low 40 bits.
 */
#include "image48.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace qz_kit48 {
namespace {

// 10^d as the instrument's decimals mean it: exact where a float can be.
float PowerOfTen(unsigned decimals) {
    static constexpr float kPowers[] = {1e0f,  1e1f,  1e2f,  1e3f,  1e4f,  1e5f,  1e6f,  1e7f,  1e8f,  1e9f,
                                        1e10f, 1e11f, 1e12f, 1e13f, 1e14f, 1e15f, 1e16f, 1e17f, 1e18f, 1e19f,
                                        1e20f, 1e21f, 1e22f, 1e23f, 1e24f, 1e25f, 1e26f, 1e27f, 1e28f, 1e29f,
                                        1e30f, 1e31f, 1e32f, 1e33f, 1e34f, 1e35f, 1e36f, 1e37f, 1e38f};
    constexpr unsigned kCount = sizeof kPowers / sizeof kPowers[0];
    // From 39 decimals on the power exceeds a float, and dividing by infinity makes the value
    // zero.
    return decimals < kCount ? kPowers[decimals] : std::numeric_limits<float>::infinity();
}

}  // namespace

float DecodeValueGroup(const uint8_t* group) {
    int16_t raw;
    std::memcpy(&raw, group, sizeof raw);
    // Bytes 2E 09 02 hold 2350 with two decimals and give 23.5.
    return static_cast<float>(raw) / PowerOfTen(group[2]);
}

void StoreEnergy40(uint8_t* field, int64_t centis) {
    const auto bits = static_cast<uint64_t>(centis);
    for (int i = 0; i < 5; ++i) field[i] = static_cast<uint8_t>(bits >> (8 * i));
}

int64_t LoadEnergy40(const uint8_t* field) {
    uint64_t bits = 0;
    for (int i = 0; i < 5; ++i) bits |= static_cast<uint64_t>(field[i]) << (8 * i);
    // Bit 39 is the sign: five FF bytes load as -1.
    if (bits & (uint64_t{1} << 39)) bits |= ~uint64_t{0} << 40;
    return static_cast<int64_t>(bits);
}

bool EnergyCentis(double value, int64_t low, int64_t high, int64_t* centis) {
    const double scaled = std::trunc(value * 100.0);
    if (std::isnan(scaled)) return false;
    // The limits are tested before the cast, since converting an out-of-range double to int64 is
    // undefined.
    if (scaled <= static_cast<double>(low)) {
        *centis = low;
    } else if (scaled >= static_cast<double>(high)) {
        *centis = high;
    } else {
        *centis = static_cast<int64_t>(scaled);
    }
    return true;
}

}  // namespace qz_kit48
