#pragma once
// The H84C74x configuration image (also its configuration file): the share of
// each of the 21 natural-gas components in units of 0.0001 %, then whether
// each is present; unsigned 32-bit numbers, little-endian.
#include <cstddef>

namespace h84c74x {

inline constexpr int kComponents = 21;
inline constexpr std::size_t kImageBytes = 8 * kComponents;
inline constexpr unsigned kWhole = 1000000;  // 100.0000 %

constexpr std::size_t FractionAt(int i) { return 4u * static_cast<std::size_t>(i); }
constexpr std::size_t PresentAt(int i) { return 4u * static_cast<std::size_t>(kComponents + i); }

static_assert(PresentAt(0) == 84 && kImageBytes == 168);

}  // namespace h84c74x
