#pragma once
// The Ethernet addresses of the communication blocks: four bytes in network
// order, the first byte the first number, typed and shown as "a.b.c.d".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tseries {

// "a.b.c.d" with four numbers 0..255 and nothing else.
bool ParseAddress(std::string_view text, uint8_t (&address)[4]);
std::string AddressText(std::span<const uint8_t> address);

}  // namespace tseries
