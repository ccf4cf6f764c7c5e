#pragma once
// What the serial transport decides before and while it opens a port, apart
// from the port so it can be tested on its own.
#include <sys/types.h>
#include <termios.h>

#include <string>

namespace wirelink {

// Whether the path names a terminal device (a serial port, a USB serial
// adapter, a pseudo-terminal), judged without opening it: a character device
// of the kernel's tty class. `device` gets its device number.
bool IsTerminalDevice(const std::string& path, dev_t& device);

// The line modes of a Modbus RTU port in tio: raw bytes, 8 data bits, one stop
// bit, no flow control, reads that never wait, and the parity of the code
// (0 none, 1 odd, 2 even, 3 mark, 4 space; any other none).
void SetLineModes(termios& tio, int parity);

}  // namespace wirelink
