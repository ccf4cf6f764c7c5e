#pragma once
// Byte order of instrument data. Registers arrive big-endian; 32-bit values
// come in one of four byte orders that a configuration byte selects; images,
// records and headers are little-endian at fixed offsets.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace qz_kit {

// The order of the four bytes b0 b1 b2 b3 of a received 32-bit value, most to
// least significant.
enum class WordOrder {
    kBigEndian,     // b0 b1 b2 b3
    kLittleEndian,  // b3 b2 b1 b0
    kByteSwapped,   // b1 b0 b3 b2
    kWordSwapped,   // b2 b3 b0 b1: two big-endian words, the low one first
};

inline uint16_t BigEndianWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// Exchanges the two bytes of every 16-bit word from the start of the buffer.
inline void SwapWordBytes(uint8_t* data, size_t bytes) {
    for (size_t i = 0; i + 1 < bytes; i += 2) std::swap(data[i], data[i + 1]);
}

inline uint32_t Assemble32(const uint8_t* b, WordOrder order) {
    auto join = [](uint8_t m3, uint8_t m2, uint8_t m1, uint8_t m0) {
        return static_cast<uint32_t>(m3) << 24 | static_cast<uint32_t>(m2) << 16 | static_cast<uint32_t>(m1) << 8 | m0;
    };
    switch (order) {
        case WordOrder::kBigEndian: return join(b[0], b[1], b[2], b[3]);
        case WordOrder::kLittleEndian: return join(b[3], b[2], b[1], b[0]);
        case WordOrder::kByteSwapped: return join(b[1], b[0], b[3], b[2]);
        case WordOrder::kWordSwapped: break;
    }
    return join(b[2], b[3], b[0], b[1]);
}

inline float FloatFromBits(uint32_t bits) { return std::bit_cast<float>(bits); }

// Little-endian fields of images, records and headers.
template <class T>
T LoadLe(const uint8_t* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}
template <class T>
void StoreLe(uint8_t* p, T value) {
    std::memcpy(p, &value, sizeof value);
}

// A device value truncated toward zero into an integer field: saturated at the
// field's ends, nothing for NaN (the caller marks it as no value).
template <class Int>
std::optional<Int> TruncateSaturated(double value) {
    if (std::isnan(value)) return std::nullopt;
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::lowest());
    constexpr double highest = static_cast<double>(std::numeric_limits<Int>::max());
    const double truncated = std::trunc(value);
    if (truncated <= lowest) return std::numeric_limits<Int>::lowest();
    if (truncated >= highest) return std::numeric_limits<Int>::max();
    return static_cast<Int>(truncated);
}

}  // namespace qz_kit
