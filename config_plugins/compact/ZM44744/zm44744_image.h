#pragma once
// The ZM44744 configuration image (also its configuration file), words low
// byte first: the parameter header and the seven section counts (registers 0
// to 10 of the 0x64 space), the data header (registers 0 to 3 of the 0x66
// space) and the section words behind it, one signal code per channel.
#include <cstddef>

namespace zm44744 {

inline constexpr std::size_t kHeaderBytes = 8;
inline constexpr std::size_t kCountsAt = 8;
inline constexpr int kSections = 7;
inline constexpr std::size_t kDataHeaderAt = 22;
inline constexpr std::size_t kCodesAt = 30;
inline constexpr int kMaxChannels = 256;
inline constexpr std::size_t kImageBytes = kCodesAt + 2 * kMaxChannels;
// The section words lie behind the data header's four registers.
inline constexpr unsigned kCodesRegister = 4;

static_assert(kImageBytes == 542);

}  // namespace zm44744
