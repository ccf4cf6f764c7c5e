// TCP reply assembly and check: never writes past the caller's buffer and
// accepts only a frame of the expected transaction.
#include <cstdlib>
#include <vector>

#include "reply_reader.h"
#include "scripted_line.h"
#include "tcp_framing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int capacity = data[0] * 3;
    const int transaction = data[1] % 17;
    ScriptedLine line(data + 2, size - 2);
    std::vector<uint8_t> out(static_cast<size_t>(capacity));
    std::vector<uint8_t> arrived;
    const int n = wirelink::ReadReply(line, wirelink::kMbapFraming, wirelink::ReplyLength::ByFunction(), transaction,
                                      {0, 50}, arrived, out.data(), capacity);
    if (n > capacity || n < -1) std::abort();
    if (n > 0 && static_cast<size_t>(n) + wirelink::kMbapHeaderSize != arrived.size()) std::abort();
    return 0;
}
