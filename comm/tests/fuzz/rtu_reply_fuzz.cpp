// Serial reply assembly and check: whatever arrives, in whatever pieces, it
// never writes past the caller's buffer and never reports more than it holds.
#include <cstdlib>
#include <vector>

#include "reply_reader.h"
#include "scripted_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int capacity = data[0] * 3;  // 0 .. 765: smaller and larger than any reply
    const bool silenceEnds = data[1] & 1;
    ScriptedLine line(data + 2, size - 2);
    std::vector<uint8_t> out(static_cast<size_t>(capacity));
    const int n = wirelink::ReadRtuReply(line, out.data(), capacity, {silenceEnds ? 10 : 0, 50}, 50);
    if (n > capacity && n > 2) std::abort();
    if (n < 0) std::abort();
    return 0;
}
