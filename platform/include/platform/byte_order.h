#pragma once
// Byte order of instrument data and of byte-exact records, in one place.
// Registers travel high byte first; 32-bit values arrive in one of four byte
// orders that a configuration byte selects; images, records, headers and
// files hold their numbers little-endian at fixed offsets.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace platform {

static_assert(std::endian::native == std::endian::little, "records are copied as they lie in memory");

// A little-endian number at p, of any width (integers, float, double).
template <class T>
T LoadLe(const uint8_t* p) {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <class T>
void StoreLe(uint8_t* p, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(p, &value, sizeof value);
}

// A little-endian field of a byte-exact record: a byte array with alignment 1,
// so a record built from such fields has exactly its defined layout whatever
// the compiler does, and static_asserts pin its offsets.
template <class T>
struct LeField {
    uint8_t bytes[sizeof(T)];

    T get() const { return LoadLe<T>(bytes); }
    void set(T value) { StoreLe<T>(bytes, value); }
};

using LeU16 = LeField<uint16_t>;
using LeS16 = LeField<int16_t>;
using LeU32 = LeField<uint32_t>;
using LeS32 = LeField<int32_t>;

static_assert(sizeof(LeU16) == 2 && alignof(LeU16) == 1);
static_assert(sizeof(LeS32) == 4 && alignof(LeS32) == 1);

// A register as it travels: high byte first.
inline uint16_t LoadBe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline void StoreBe16(uint8_t* p, unsigned value) {
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
}

// Exchanges the two bytes of every whole 16-bit word from the start of the
// buffer (a trailing odd byte stays): registers as they travel and words as a
// little-endian record holds them.
inline void SwapWordBytes(uint8_t* data, size_t bytes) {
    for (size_t i = 0; i + 1 < bytes; i += 2) std::swap(data[i], data[i + 1]);
}

// The order of the four bytes b0 b1 b2 b3 of a received 32-bit value, most to
// least significant.
enum class WordOrder {
    kBigEndian,     // b0 b1 b2 b3
    kLittleEndian,  // b3 b2 b1 b0
    kByteSwapped,   // b1 b0 b3 b2
    kWordSwapped,   // b2 b3 b0 b1: two big-endian words, the low one first
};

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

}  // namespace platform
