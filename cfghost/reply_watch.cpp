#include "reply_watch.h"

namespace cfghost {

void ReplyWatch::OnFrame(const wirelink::TrafficFrame& frame) {
    if (frame.link != link_ || frame.direction != wirelink::TrafficDirection::kReceived) return;
    // Bytes the link took for no reply (a late answer to an earlier try, a
    // garbled one) leave the request as unanswered as silence does.
    if (frame.size == 0 || frame.result < 3) {
        silent_.fetch_add(1);
        return;
    }
    silent_.store(0);
    if (frame.size < frame.headerSize + frame.checkSize + 3) return;
    // Address, function with its top bit set, exception code.
    const uint8_t* reply = frame.bytes + frame.headerSize;
    if (reply[1] & 0x80) code_.store(reply[2]);
}

}  // namespace cfghost
