#include "reply_watch.h"

namespace cfghost {

void ReplyWatch::OnFrame(const wirelink::TrafficFrame& frame) {
    if (frame.link != link_ || frame.direction != wirelink::TrafficDirection::kReceived) return;
    if (frame.size == 0) {
        silent_.fetch_add(1);
        return;
    }
    silent_.store(0);
    if (frame.result < 3 || frame.size < frame.headerSize + frame.checkSize + 3) return;
    // Address, function with its top bit set, exception code.
    const uint8_t* reply = frame.bytes + frame.headerSize;
    if (reply[1] & 0x80) code_.store(reply[2]);
}

}  // namespace cfghost
