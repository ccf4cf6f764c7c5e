#pragma once
// A fixed-size image copied whole into or out of a caller's buffer, as the
// configuration files of the simpler instruments hold it. A file is the image
// and nothing else: one of another length is another model's and loads
// nothing; a buffer shorter than the image is given nothing.
#include <cstdint>
#include <cstring>
#include <span>

namespace platform {

// The bytes copied: the image's size, or 0 when the buffer is missing or is
// not of the image's size.
inline int LoadWholeImage(std::span<uint8_t> image, const char* data, unsigned length) {
    if (data == nullptr || length != image.size()) return 0;
    std::memcpy(image.data(), data, image.size());
    return static_cast<int>(image.size());
}

inline int SaveWholeImage(std::span<const uint8_t> image, char* data, unsigned length) {
    if (data == nullptr || length < image.size()) return 0;
    std::memcpy(data, image.data(), image.size());
    return static_cast<int>(image.size());
}

}  // namespace platform
