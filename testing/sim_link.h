#pragma once
// Our link to a simulated instrument: the parameter record for the place a
// simulator server announces ("pty /dev/pts/N" or "tcp 127.0.0.1:PORT").
#include <string>

#include "modbus_r.h"
#include "sim/server.h"

namespace testing_support {

// A serial record at `baud` for a pseudo-terminal, a TCP record by address
// for a TCP server; the device address is `address`.
CModbusR::_tagCommParam LinkParamFor(const sim::Server& server, int address = 1, int baud = 115200);

// Opens `link` to the server; throws std::runtime_error when it cannot. A
// serial line is brought in step at once, as a program's is by its first
// request: a test's requests then go out as they do on a line the program
// holds (no link of the test process had held the new terminal).
void OpenLinkTo(CModbusR& link, const sim::Server& server, int address = 1, int baud = 115200);

// The other processes that hold `device` open, as "pid (command)", for the
// text of a failure; empty when none is seen. A pseudo-terminal's number is
// given to the next program that asks once its own has ended, so a program
// still opening the old number (a link trying its line again) takes a
// simulated instrument's terminal, and with it the port's lock.
std::string OtherHoldersOf(const std::string& device);

}  // namespace testing_support
