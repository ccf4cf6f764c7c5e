#pragma once
// Little-endian fields of the history format, written into and read from byte
// buffers without ever reading past their ends.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace plotparse {

static_assert(std::endian::native == std::endian::little, "fields are copied as they lie in memory");

template <class T>
void AppendLe(std::vector<uint8_t>& bytes, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

template <class T>
void StoreLe(uint8_t* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

template <class T>
T LoadLe(const uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Reads fields in order from a buffer; a read past the end fails and leaves
// the output as it was.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    template <class T>
    bool Read(T* value) {
        if (size_ - at_ < sizeof(T)) return false;
        std::memcpy(value, data_ + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool ReadText(size_t length, std::string* text) {
        if (size_ - at_ < length) return false;
        text->assign(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return true;
    }
    bool AtEnd() const { return at_ == size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace plotparse
