/*
 * Gives a read its silence and total limits. Serial limits come from a table by baud rate, TCP has
 * one fixed total, and both add the caller's clamped allowance to the total.
 */
#include "reply_times.h"

#include <algorithm>

namespace wirelink {

namespace {

constexpr int kTcpReplyTimeoutMs = 5000;

}  // namespace

SerialTimeouts SerialTimeoutsForBaud(int baud) {
    switch (baud) {
        case 1200: return {400, 10000};
        case 2400: return {300, 6400};
        case 4800: return {200, 3200};
        case 9600: return {100, 1600};
        case 19200: return {20, 800};
        case 38400: return {20, 400};
        case 57600: return {10, 200};
        case 115200: return {10, 100};
        default: return {0, 500};
    }
}

int ClampCommSleep(int commSleepMs) { return std::clamp(commSleepMs, 0, kMaxCommSleepMs); }

ReplyTimes SerialReplyTimes(int baud, int allowanceMs) {
    const SerialTimeouts table = SerialTimeoutsForBaud(baud);
    // An interval of 0 stays 0, meaning no silence limit; at 115200 baud the table's 10 ms becomes
    // 40.
    const int silence = table.intervalMs > 0 ? std::max(table.intervalMs, kAdapterPauseMs) : 0;
    return {silence, ClampCommSleep(allowanceMs) + table.totalMs};
}

ReplyTimes TcpReplyTimes(int allowanceMs) { return {0, ClampCommSleep(allowanceMs) + kTcpReplyTimeoutMs}; }

}  // namespace wirelink
