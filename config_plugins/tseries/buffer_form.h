#pragma once
// The configuration buffer a host stores as a file: the image, with at most
// one run of image bytes left out, padded to the form's length. A buffer of a
// form's length, or of the model's configuration size, is taken; a save fills
// what lies behind the image with zeros up to the configuration size, so a
// file carries nothing but the image and zeros.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tseries {

struct BufferForm {
    std::size_t length = 0;    // the bytes of the form, which a load or save returns
    std::size_t gapAt = 0;     // image bytes the form leaves out
    std::size_t gapBytes = 0;  // (they keep what they held on a load)
};

// The buffer bytes that carry image bytes.
std::size_t CarriedBytes(const BufferForm& form, std::size_t imageSize);

// Copies between the form and the image; the buffer holds at least
// CarriedBytes bytes.
void LoadForm(const BufferForm& form, std::span<const char> buffer, std::span<uint8_t> image);
void SaveForm(const BufferForm& form, std::span<const uint8_t> image, std::span<char> buffer);

}  // namespace tseries
