#pragma once
// The link's traffic, for whoever wants to watch it (the communication
// monitor): every frame every link of the process sends, and every reply it
// reads, with its direction and time.
//
// Threads. CModbusR::SetTrafficObserver may be called from any thread at any
// time, while links on other threads are exchanging. OnFrame runs on the thread
// that drives the exchange, inside WriteComm or ReadComm, so links on several
// threads may call it at once: an observer guards its own state, returns
// quickly (a port waits for it), never throws and never calls back into the
// link that reports, except its const operations (GetIndentityStr, GetDevAddr).
// An exchange that had begun before an observer was replaced may still report
// to the old one; the link holds it alive until then, so the old observer may
// be destroyed on such a thread, after its last call.
//
// With no observer installed the link only tests one flag per frame.
#include <chrono>
#include <cstddef>
#include <cstdint>

class CModbusR;

namespace wirelink {

enum class TrafficDirection { kSent, kReceived };

struct TrafficFrame {
    TrafficDirection direction;
    // Sent: when the frame was handed to the line. Received: when the link
    // stopped reading the reply (complete, silent, or out of time).
    std::chrono::system_clock::time_point time;
    // The bytes as they went on the wire: a serial frame with its CRC, a TCP
    // frame with its MBAP header. Received: every byte read for this reply,
    // whole or not, none when nothing came. Valid only during OnFrame.
    const uint8_t* bytes;
    size_t size;
    // Where the caller's frame (address, function, data) lies inside `bytes`:
    // after headerSize bytes, before checkSize bytes (serial 0 and 2, TCP 6 and 0).
    size_t headerSize;
    size_t checkSize;
    // What WriteComm or ReadComm returns for this frame.
    int result;
    // The link that carried it.
    const CModbusR* link;
};

class TrafficObserver {
public:
    virtual ~TrafficObserver() = default;
    virtual void OnFrame(const TrafficFrame& frame) = 0;
};

}  // namespace wirelink
