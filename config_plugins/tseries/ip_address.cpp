/*
 * Turns dotted IPv4 text into four bytes and back; the parser lets sscanf split the numbers, then
 * checks what sscanf tolerates.
 */
#include "ip_address.h"

#include <cstdio>

namespace tseries {

bool ParseAddress(std::string_view text, uint8_t (&address)[4]) {
    unsigned parts[4];
    char tail;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] > 255) return false;
        address[i] = static_cast<uint8_t>(parts[i]);
    }
    // %u also accepts leading blanks and signs, so "1. 2.3.+4" gets this far and is refused here;
    // address is already written by then, so use it only on true.
    return copy.find_first_not_of("0123456789.") == std::string::npos;
}

std::string AddressText(std::span<const uint8_t> address) {
    return std::to_string(address[0]) + "." + std::to_string(address[1]) + "." + std::to_string(address[2]) + "." +
           std::to_string(address[3]);
}

}  // namespace tseries
