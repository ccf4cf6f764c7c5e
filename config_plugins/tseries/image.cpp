/*
 * Gives access to a configuration image as raw byte ranges or as fixed-width GBK text fields
 * exchanged as UTF-8, with both text methods taking their field through Bytes so that a bad range
 * throws before the field is touched.
 */
#include "tseries_image.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/codepage.h"

namespace tseries {

std::span<uint8_t> Image::Bytes(std::size_t at, std::size_t count) {
    // Subtracting at from the size, instead of adding at and count, cannot wrap for a huge count.
    if (at > bytes_.size() || count > bytes_.size() - at) throw std::out_of_range("outside the configuration image");
    return std::span<uint8_t>(bytes_).subspan(at, count);
}

std::span<const uint8_t> Image::Bytes(std::size_t at, std::size_t count) const {
    if (at > bytes_.size() || count > bytes_.size() - at) throw std::out_of_range("outside the configuration image");
    return std::span<const uint8_t>(bytes_).subspan(at, count);
}

std::string Image::Text(std::size_t at, std::size_t field) const {
    const std::span<const uint8_t> bytes = Bytes(at, field);
    return platform::ReadGbkField(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::size_t Image::SetText(std::size_t at, std::size_t field, std::size_t maxBytes, std::string_view utf8) {
    const std::span<uint8_t> bytes = Bytes(at, field);
    // Clearing the whole field first leaves no tail of a longer old text behind the new one.
    std::fill(bytes.begin(), bytes.end(), 0);
    const std::string gbk = platform::Utf8ToGbk(utf8);
    const std::size_t length = platform::GbkPrefixLength(gbk, std::min(maxBytes, field));
    std::memcpy(bytes.data(), gbk.data(), length);
    return length;
}

}  // namespace tseries
