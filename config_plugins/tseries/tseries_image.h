#pragma once
// A T-series configuration image: the instrument's register blocks laid end to
// end, bytes exactly as the instrument sends them. Numbers are little-endian
// at fixed offsets, texts are code page 936 bytes in fixed fields (the
// instrument's own code page, whatever the PC's locale), IPv4 addresses are
// in network order. Every access is bounds-checked: an offset that a table or
// a corrupt record names outside the image throws std::out_of_range and
// touches nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_order.h"

namespace tseries {

class Image {
public:
    explicit Image(std::size_t size) : bytes_(size, 0) {}

    std::size_t size() const { return bytes_.size(); }
    std::span<uint8_t> Bytes(std::size_t at, std::size_t count);
    std::span<const uint8_t> Bytes(std::size_t at, std::size_t count) const;
    std::span<uint8_t> All() { return bytes_; }
    std::span<const uint8_t> All() const { return bytes_; }

    // A little-endian number of type T (integers, float) at `at`.
    template <class T>
    T Get(std::size_t at) const {
        return platform::LoadLe<T>(Bytes(at, sizeof(T)).data());
    }
    template <class T>
    void Set(std::size_t at, T value) {
        platform::StoreLe<T>(Bytes(at, sizeof(T)).data(), value);
    }
    uint8_t U8(std::size_t at) const { return Get<uint8_t>(at); }
    void SetU8(std::size_t at, uint8_t value) { Set<uint8_t>(at, value); }

    // The text of a fixed field of `field` bytes, as UTF-8.
    std::string Text(std::size_t at, std::size_t field) const;
    // Zero-fills the field, then writes the text as code page 936 in at most
    // `maxBytes` bytes, cut at a whole character. Returns the bytes written.
    std::size_t SetText(std::size_t at, std::size_t field, std::size_t maxBytes, std::string_view utf8);

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace tseries
