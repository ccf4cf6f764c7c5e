/*
 * Copies a configuration between a host's buffer and the image, skipping the one run of image
 * bytes the form leaves out. RunsOf turns form and image size into a head run and a tail run, and
 * loading, saving and CarriedBytes all use it, so they agree on the places.
 */
#include "buffer_form.h"

#include <algorithm>

namespace tseries {
namespace {

// The image runs the form carries, and where each lies in the buffer.
struct Runs {
    std::size_t headBytes;  // image 0 .. headBytes at buffer 0
    std::size_t tailAt;     // image tailAt .. end at buffer headBytes
    std::size_t tailBytes;
};

Runs RunsOf(const BufferForm& form, std::size_t imageSize) {
    // The inner min keeps the subtraction from wrapping when the gap is larger than the image.
    const std::size_t carried = std::min(form.length, imageSize - std::min(form.gapBytes, imageSize));
    // Without a gap the head takes everything and the tail is empty. For an image of 1000, a gap
    // of 100 at 600 and a length of 2000, 900 bytes are carried: 600 in the head, 300 in the tail
    // from image byte 700.
    const std::size_t head = std::min(form.gapBytes == 0 ? carried : form.gapAt, carried);
    const std::size_t tailAt = head + form.gapBytes;
    return {head, tailAt, carried - head};
}

}  // namespace

std::size_t CarriedBytes(const BufferForm& form, std::size_t imageSize) {
    const Runs runs = RunsOf(form, imageSize);
    return runs.headBytes + runs.tailBytes;
}

void LoadForm(const BufferForm& form, std::span<const char> buffer, std::span<uint8_t> image) {
    const Runs runs = RunsOf(form, image.size());
    const auto* in = reinterpret_cast<const uint8_t*>(buffer.data());
    std::copy_n(in, runs.headBytes, image.begin());
    std::copy_n(in + runs.headBytes, runs.tailBytes, image.begin() + static_cast<std::ptrdiff_t>(runs.tailAt));
}

void SaveForm(const BufferForm& form, std::span<const uint8_t> image, std::span<char> buffer) {
    const Runs runs = RunsOf(form, image.size());
    auto* out = reinterpret_cast<uint8_t*>(buffer.data());
    std::copy_n(image.begin(), runs.headBytes, out);
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(runs.tailAt), runs.tailBytes, out + runs.headBytes);
}

}  // namespace tseries
