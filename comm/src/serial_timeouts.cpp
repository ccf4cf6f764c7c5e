/*
 * Looks up reply time-outs by exact baud rate; any unlisted rate, 230400 included, gets 500 ms in
 * total and no silence interval.
 */
#include "serial_timeouts.h"

namespace wirelink {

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

}  // namespace wirelink
