#pragma once
// The reply wait (通讯延时) a link starts with in the communication settings
// and in a new port: a serial line waits longer for its reply than a network
// link. Choosing the other link type in a dialog gives that type's wait.
#include "modbus_r.h"

namespace devices {

inline constexpr int kSerialReplyWaitMs = 500;
inline constexpr int kTcpReplyWaitMs = 20;

// The wait of link type 0 (serial) or 1 (TCP); other types are taken as serial.
int StartingReplyWait(int linkType);

// The link defaults in Config.ini as a dialog starts from them: a wait that
// is not kept there (no key, or not positive, as an earlier version wrote
// for every port it added) is the link type's.
CModbusR::_tagCommParam LinkDefaults();

}  // namespace devices
