#pragma once
// The serial port listing over any folder that looks like /dev, so tests can
// run it over a tree of their own (internal to platform).
#include <string>
#include <vector>

namespace platform {

// ListSerialPorts() with `devRoot` in place of "/dev": the entries of
// <devRoot>/serial/by-id sorted by name, then <devRoot>/ttyUSB<n>, ttyACM<n>
// and ttyS<n>, each group by number. An entry that leads to a device already
// listed (a by-id link and the ttyUSB<n> it points to) is listed once, under
// its first name; a dangling link is left out. Missing folders list nothing.
std::vector<std::string> ListSerialPortsUnder(const std::string& devRoot);

}  // namespace platform
