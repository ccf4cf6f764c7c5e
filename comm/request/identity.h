#pragma once
// The vendor identity request (function 0x41) every instrument answers with
// its model identity, in one of three forms: eight raw bytes ("ZM..." and
// "K04..." instruments), a zero byte and a length byte before the text, or a
// length byte before the text.
#include <atomic>
#include <cstdint>
#include <string>

class CModbusR;

namespace request {

// The longest identity kept; longer texts are cut.
inline constexpr size_t kMaxIdentityLength = 31;

// The identity in a reply frame (address, function, data, as the link hands it
// back) to the request sent to `address`; empty when the reply does not echo
// address and function, names no text, or names bytes it does not hold. The
// text ends at its first zero byte.
std::string ParseIdentityReply(const uint8_t* reply, int length, uint8_t address);

// Asks the instrument the link is addressed to (SetEquipIdentity) up to three
// times, as request::Request asks (fewer where the link's owner limits the
// tries); its identity, or empty when the link is missing or closed, no try
// was answered, an answer still owed to an earlier request was in its way, or
// the cancel cell (null: none) was set or the link's waits abandoned before
// the next try.
std::string ReadIdentity(CModbusR* link, const std::atomic<int>* cancel = nullptr);

// The model code in an identity: the seven characters from position 2 when
// "ZJ" is anywhere in it, otherwise its first seven.
std::string ModelCodeFromIdentity(const std::string& identity);

}  // namespace request
