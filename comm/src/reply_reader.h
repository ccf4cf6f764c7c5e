#pragma once
// Reading one whole reply from a transport: until it is complete, instead of
// one read after a fixed sleep, so a reply that arrives in pieces is judged
// whole and a quick instrument is not kept waiting.
#include <cstdint>
#include <functional>
#include <vector>

#include "framing.h"
#include "reply_length.h"
#include "reply_times.h"
#include "transport.h"

namespace wirelink {

// A complete reply that answers an earlier request, handed over as it came
// before the reading goes on.
using LateReplySink = std::function<void(const std::vector<uint8_t>& reply)>;

// Reads the reply to the request numbered `transaction`: until the framing
// says it is complete; a reply whose length the framing cannot tell ends at a
// silence of times.silenceMs after its first byte; the whole reply must arrive
// within times.totalMs. A reply out of step drops the input still waiting.
// Where the framing tells whose a reply is, a late reply to an earlier request
// goes to `late` and the reading goes on for this one's within the same time.
// `arrived` is left holding every byte read of this reply (the caller's
// buffer, reused from read to read). Result as CModbusR::ReadComm.
int ReadReply(Transport& line, const Framing& framing, ReplyLength rule, int transaction, ReplyTimes times,
              std::vector<uint8_t>& arrived, uint8_t* out, int capacity, const LateReplySink& late = {});

}  // namespace wirelink
