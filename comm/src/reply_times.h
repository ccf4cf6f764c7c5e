#pragma once
// How long the link waits for a reply.

namespace wirelink {

// The time-outs by baud rate the instruments have always been read with. The
// total time bounds the whole reply; the interval is the silence that ends a
// reply whose length only the line can tell (0: none, the total time alone
// ends it).
struct SerialTimeouts {
    int intervalMs;
    int totalMs;
};

SerialTimeouts SerialTimeoutsForBaud(int baud);

// A USB serial adapter hands on what it received when its latency timer runs
// out (16 ms by default), so a reply can pause that long, or twice, in the
// middle. No silence shorter than this ends a reply.
inline constexpr int kAdapterPauseMs = 40;

// The most CommSleep the link honours: enough for a radio modem, and far from
// overflowing a deadline.
inline constexpr int kMaxCommSleepMs = 30000;

// CommSleep as the link takes it: 0 (the line's own allowance) when not
// positive, never more than kMaxCommSleepMs.
int ClampCommSleep(int commSleepMs);

// What one read may take: the silence that ends a reply of unknown length
// (0: none) and the time for the whole reply.
struct ReplyTimes {
    int silenceMs;
    int totalMs;
};

// The allowance comes first, then the baud table's times, with the silence
// never shorter than an adapter's pause.
ReplyTimes SerialReplyTimes(int baud, int allowanceMs);

// TCP replies end by their header's length; only the total bounds them.
ReplyTimes TcpReplyTimes(int allowanceMs);

}  // namespace wirelink
