#pragma once
// The W54N74x configuration image: holding registers 99 to 174, register
// 99 + n at byte 2n, each word low byte first; a 32-bit value keeps its low
// word in the lower register. The configuration file is this image.
#include <cstddef>
#include <cstdint>

namespace w54n74x {

inline constexpr uint16_t kFirstRegister = 99;
inline constexpr uint16_t kRegisterCount = 76;
inline constexpr std::size_t kImageBytes = 2 * kRegisterCount;

constexpr std::size_t OffsetOf(uint16_t reg) { return 2u * (reg - kFirstRegister); }

// Registers by what they hold.
inline constexpr uint16_t kFlowUnit = 115, kTimeBase = 116;
inline constexpr uint16_t kFlowRange = 139, kResection = 141, kTimeConstant = 142, kZeroCorrection = 145,
                          kSensorCoefficient = 147, kDiameter = 149, kFlowDirection = 150;
// The command registers: a 1 written here starts the command at once.
inline constexpr uint16_t kZeroAdjustment = 151, kClearTotal = 152;
inline constexpr uint16_t kEmptyPipeCheck = 153, kEmptyPipeThreshold = 154, kReverseOutput = 155, kAddress = 156,
                          kBaudRate = 157, kCorrectionOn = 158, kCorrectionPoint1 = 159;
inline constexpr uint16_t kLastRegister = kFirstRegister + kRegisterCount - 1;

// A correction pair k (0-3): its point and its coefficient.
constexpr uint16_t CorrectionPoint(int k) { return static_cast<uint16_t>(kCorrectionPoint1 + 4 * k); }
constexpr uint16_t CorrectionCoefficient(int k) { return static_cast<uint16_t>(kCorrectionPoint1 + 4 * k + 2); }

static_assert(OffsetOf(kFlowRange) == 80 && OffsetOf(kZeroAdjustment) == 104 && OffsetOf(kAddress) == 114);
static_assert(OffsetOf(CorrectionCoefficient(3)) == 148 && kLastRegister == 174);

}  // namespace w54n74x
