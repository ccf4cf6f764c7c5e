#pragma once
// Reading one whole reply from a transport: until it is complete, instead of
// one read after a fixed sleep, so a reply that arrives in pieces is judged
// whole and a quick instrument is not kept waiting.
#include <cstdint>
#include <vector>

#include "framing.h"
#include "reply_length.h"
#include "reply_times.h"
#include "transport.h"

namespace wirelink {

// Reads the reply to the request numbered `transaction`: until the framing
// says it is complete; a reply whose length the framing cannot tell ends at a
// silence of times.silenceMs after its first byte; the whole reply must arrive
// within times.totalMs. A reply out of step drops the input still waiting.
// `arrived` is left holding every byte read (the caller's buffer, reused from
// read to read). Result as CModbusR::ReadComm.
int ReadReply(Transport& line, const Framing& framing, ReplyLength rule, int transaction, ReplyTimes times,
              std::vector<uint8_t>& arrived, uint8_t* out, int capacity);

}  // namespace wirelink
