/*
 * A name is usable when it yields a non-empty device path.
 */
#include "devices/core/setting_checks.h"

#include "platform/serial_ports.h"

namespace devices {

bool IsUsableSerialName(const std::string& name) { return !platform::SerialDevicePath(name).empty(); }

}  // namespace devices
