#pragma once
// Reading and writing a non-blocking descriptor under a time-out; shared by the
// serial and the TCP transport.
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace wirelink {

using Clock = std::chrono::steady_clock;

// Milliseconds until the deadline, rounded up; 0 once it has passed.
int MsLeft(Clock::time_point deadline);

// See Transport::Receive. A readable wakeFd (-1: none) ends the wait as a
// failed line. readFirst: what is waiting is taken before any wait
// (Transport::ReceiveRest).
int ReceiveWithin(int fd, uint8_t* buf, size_t max, int timeoutMs, int wakeFd, bool readFirst);

// Writes every byte, waiting for the descriptor to take them for at most
// timeoutMs in all; a readable wakeFd ends the wait with false. sendFlags != 0
// uses send() (sockets) instead of write().
bool SendAllWithin(int fd, const uint8_t* data, size_t len, int timeoutMs, int sendFlags, int wakeFd);

}  // namespace wirelink
