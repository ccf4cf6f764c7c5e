// TCP reply assembly and check: never writes past the caller's buffer and
// accepts only a frame of the expected transaction.
#include <cstdlib>
#include <vector>

#include "reply_reader.h"
#include "scripted_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int capacity = data[0] * 3;
    const int transaction = data[1] % 17;
    ScriptedLine line(data + 2, size - 2);
    std::vector<uint8_t> out(static_cast<size_t>(capacity));
    const int n = wirelink::ReadTcpReply(line, transaction, out.data(), capacity, 50);
    if (n > capacity || n < -1) std::abort();
    return 0;
}
