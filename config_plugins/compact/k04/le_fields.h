#pragma once
// Little-endian fields of byte-exact records (images, block streams): each is a
// byte array with alignment 1, so a record built from them has exactly the
// defined layout whatever the compiler does, and static_asserts pin offsets.
#include <cstdint>
#include <cstring>

namespace k04 {

template <class T>
struct LeField {
    uint8_t bytes[sizeof(T)];

    T get() const {
        using U = std::make_unsigned_t<T>;
        U value = 0;
        for (size_t i = 0; i < sizeof(T); ++i) value = static_cast<U>(value | static_cast<U>(U(bytes[i]) << (8 * i)));
        return static_cast<T>(value);
    }
    void set(T value) {
        using U = std::make_unsigned_t<T>;
        const U raw = static_cast<U>(value);
        for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(raw >> (8 * i));
    }
};

using LeU16 = LeField<uint16_t>;
using LeS16 = LeField<int16_t>;
using LeU32 = LeField<uint32_t>;
using LeS32 = LeField<int32_t>;

static_assert(sizeof(LeU16) == 2 && alignof(LeU16) == 1);
static_assert(sizeof(LeS32) == 4 && alignof(LeS32) == 1);

}  // namespace k04
