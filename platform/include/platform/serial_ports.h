#pragma once
// Serial port names. A port is named by its device path (/dev/ttyUSB0,
// /dev/ttyS0, /dev/serial/by-id/..., a pseudo-terminal such as /dev/pts/3).
// Settings written by older versions name ports "COM1".."COM256"; such a name
// maps to /dev/ttyS<n-1>, the Linux name of the same built-in port.
#include <string>
#include <vector>

namespace platform {

// The device path a port name stands for, or an empty text when the name is
// neither a path below /dev/ nor a COMn name (so a setting or database field
// can never make the program open an arbitrary file). Paths with a ".."
// component or a NUL are refused. "COMn" is matched without regard to case,
// for n in 1..256 written without leading zeros.
std::string SerialDevicePath(const std::string& portName);

// The serial ports present on this computer, in this order and without
// duplicates: /dev/serial/by-id/* (as their link names), /dev/ttyUSB*,
// /dev/ttyACM*, /dev/ttyS*; numbered names sort by number. A device reached
// through a by-id link is not listed again under its kernel name, and dangling
// links are left out. Every /dev/ttyS<n> node is listed, UART or not.
std::vector<std::string> ListSerialPorts();

}  // namespace platform
