#pragma once
// The ranges the dialogs accept, so that nothing the link or the timers cannot
// work with reaches them: a Modbus unicast address, an acquisition period a
// timer can keep (a period of 0 would fire on every pass of the event loop), a
// TCP port and a bounded reply wait.
#include <cstdint>
#include <string>

#include "devices/core/device_texts.h"

namespace devices {

struct ValueRange {
    int64_t min;
    int64_t max;
    int messageId;  // what the user is told when a value is outside
};

inline constexpr ValueRange kAddressRange{1, 247, IDS_ADDRESS_RANGE};
inline constexpr ValueRange kPeriodRange{100, 3600000, IDS_PERIOD_RANGE};
inline constexpr ValueRange kTcpPortRange{1, 65535, IDS_TCP_PORT_RANGE};
inline constexpr ValueRange kReplyWaitRange{0, 30000, IDS_REPLY_WAIT_RANGE};

inline bool InRange(const ValueRange& range, int64_t value) { return value >= range.min && value <= range.max; }

// The longest texts the link record holds (without the terminator).
inline constexpr int kMaxIpText = 15;
inline constexpr int kMaxHostText = 63;
inline constexpr int kMaxSerialText = 127;

// Whether a serial port name names a device this computer can open (a path
// below /dev/ or an old COMn name).
bool IsUsableSerialName(const std::string& name);

}  // namespace devices
