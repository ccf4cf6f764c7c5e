#include "exception_watch.h"

namespace cfghost {

void ExceptionWatch::OnFrame(const wirelink::TrafficFrame& frame) {
    if (frame.link != link_ || frame.direction != wirelink::TrafficDirection::kReceived || frame.result < 3) return;
    if (frame.size < frame.headerSize + frame.checkSize + 3) return;
    // Address, function with its top bit set, exception code.
    const uint8_t* reply = frame.bytes + frame.headerSize;
    if (reply[1] & 0x80) code_.store(reply[2]);
}

}  // namespace cfghost
