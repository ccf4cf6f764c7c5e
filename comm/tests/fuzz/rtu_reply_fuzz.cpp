// Serial reply assembly and check: whatever arrives, in whatever pieces, and
// whatever length rule the caller stated, it never writes past the caller's
// buffer and never reports more than it holds.
#include <cstdlib>
#include <vector>

#include "reply_reader.h"
#include "rtu_framing.h"
#include "scripted_line.h"

namespace {

// Byte 1 of the input: bit 0 whether a silence ends replies, bits 1-2 the rule's
// kind, bits 3-7 its parameter.
wirelink::ReplyLength RuleOf(uint8_t control) {
    const int p = control >> 3;
    switch ((control >> 1) & 3) {
        case 1: return wirelink::ReplyLength::CountAt(2 + p % 4, 3 + p % 4 + p / 4);
        case 2: return wirelink::ReplyLength::Fixed(3 + 16 * p);
        case 3: return wirelink::ReplyLength::Unknown();
        default: return wirelink::ReplyLength::ByFunction();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int capacity = data[0] * 3;  // 0 .. 765: smaller and larger than any reply
    const bool silenceEnds = data[1] & 1;
    const wirelink::ReplyLength rule = RuleOf(data[1]);
    if (!rule.Valid(wirelink::kRtuFraming.maxReplyFrame)) std::abort();
    ScriptedLine line(data + 2, size - 2);
    std::vector<uint8_t> out(static_cast<size_t>(capacity));
    std::vector<uint8_t> arrived;
    const int n = wirelink::ReadReply(line, wirelink::kRtuFraming, rule, 0, {silenceEnds ? 10 : 0, 50}, arrived,
                                      out.data(), capacity);
    if (n > capacity && n > 2) std::abort();
    if (n < 0) std::abort();
    if (n > 2 && static_cast<size_t>(n) + wirelink::kRtuCrcSize > arrived.size()) std::abort();
    if (arrived.size() > wirelink::kMaxRtuReply + 1) std::abort();
    return 0;
}
