/*
 * Breaks a UTC time into six local clock bytes, lets a builder wrap them in a frame and sends that
 * frame over the link. SetClock tests the link first and the time second, so either failure ends
 * in 0 before a frame is built.
 */
#include "clock_frame.h"

#include <ctime>

#include "modbus_r.h"
#include "request/request.h"

namespace qz_kit {

std::optional<std::array<uint8_t, 6>> LocalClockFields(int64_t utc) {
    // 2^40 seconds lies tens of thousands of years ahead, so this bound drops no time whose year
    // the later check would accept.
    if (utc < 0 || utc > static_cast<int64_t>(INT64_C(1) << 40)) return std::nullopt;
    const time_t t = static_cast<time_t>(utc);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return std::nullopt;
    const int year = local.tm_year + 1900;
    // Keeps year - 2000 inside one byte: 2255 gives 255, while 1999 would wrap to 255 as well.
    if (year < 2000 || year > 2255) return std::nullopt;
    return std::array<uint8_t, 6>{static_cast<uint8_t>(year - 2000),   static_cast<uint8_t>(local.tm_mon + 1),
                                  static_cast<uint8_t>(local.tm_mday), static_cast<uint8_t>(local.tm_hour),
                                  static_cast<uint8_t>(local.tm_min),  static_cast<uint8_t>(local.tm_sec)};
}

std::vector<uint8_t> CommonClockFrame(uint8_t address, const std::array<uint8_t, 6>& fields) {
    // For address 1 and 2024-05-06 07:08:09 the frame is 01 30 01 18 05 06 07 08 09 in hex.
    std::vector<uint8_t> frame{address, 0x30, 0x01};
    frame.insert(frame.end(), fields.begin(), fields.end());
    return frame;
}

int SetClock(CModbusR* link, int64_t utc, ClockFrameBuilder build) {
    if (!request::LinkUsable(link)) return 0;
    const auto fields = LocalClockFields(utc);
    if (!fields) return 0;
    const std::vector<uint8_t> frame = build(request::FrameAddress(*link), *fields);
    uint8_t reply[16];
    return request::Request(link, frame.data(), static_cast<int>(frame.size()), reply, sizeof reply,
                            {request::ReplyRule::kAtLeast, 2}, {.tries = 2}) > 0
               ? 1
               : 0;
}

}  // namespace qz_kit
