#pragma once
// Reading one whole reply from a transport: until it is complete, instead of
// one read after a fixed sleep, so a reply that arrives in pieces is judged
// whole and a quick instrument is not kept waiting.
#include <cstdint>

#include "serial_timeouts.h"
#include "transport.h"

namespace wirelink {

// Serial: a standard reply is complete at the length its function code and
// byte count give; any other ends at a silence of timeouts.intervalMs. The
// whole reply must arrive within totalMs. Result as CModbusR::ReadComm.
int ReadRtuReply(Transport& line, uint8_t* out, int capacity, SerialTimeouts timeouts, int totalMs);

// TCP: the 6-byte header, then exactly the length it announces, within
// totalMs. Result as CModbusR::ReadComm.
int ReadTcpReply(Transport& line, int transaction, uint8_t* out, int capacity, int totalMs);

}  // namespace wirelink
