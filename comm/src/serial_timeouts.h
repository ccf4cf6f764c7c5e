#pragma once

namespace wirelink {

// How long a serial reply may take, by baud rate. The total time bounds the
// whole reply; the interval is the silence that ends a reply whose length only
// the line can tell (0: none, the total time alone ends it).
struct SerialTimeouts {
    int intervalMs;
    int totalMs;
};

SerialTimeouts SerialTimeoutsForBaud(int baud);

}  // namespace wirelink
