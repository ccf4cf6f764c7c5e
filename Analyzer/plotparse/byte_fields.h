#pragma once
// Little-endian fields of the history format appended to a growing buffer and
// read in order from one without ever reading past its end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/byte_order.h"

namespace plotparse {

using platform::LoadLe;
using platform::StoreLe;

template <class T>
void AppendLe(std::vector<uint8_t>& bytes, T value) {
    const size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    StoreLe(bytes.data() + at, value);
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
