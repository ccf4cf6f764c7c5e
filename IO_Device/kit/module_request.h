#pragma once
// Requests of the instrument modules: every device exchange is one frame sent up
// to a few times until a reply arrives that answers it. A reply counts only when
// it echoes the request's address and function code and has the length the
// request implies, so a short, stale or lying reply never becomes data.
#include <cstdint>

class CModbusR;

namespace qz_kit {

// What a reply must look like to count.
struct ReplyRule {
    enum Kind { kByteCount, kFixedLength, kAtLeast } kind;
    int length;  // kByteCount: the byte count reply[2] must equal this and the reply hold 3 + length bytes;
                 // kFixedLength: exactly this many bytes; kAtLeast: at least this many bytes
};

// Sends the request (address, function, data) up to `tries` times; a reply counts only when it
// echoes the request's address and function code and satisfies the rule (an exception reply
// never counts). Returns the reply's length (copied into reply, at most capacity bytes) or 0.
// A null or closed link returns 0 without sending.
int Request(CModbusR* link, const uint8_t* frame, int len, uint8_t* reply, int capacity, ReplyRule rule, int tries = 3);

// The standard reads: function 2/3/4 of `count` items from `first`; the data bytes (without
// address, function and byte count) go to out; returns the number of data bytes or 0.
int ReadBits(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity);     // FC 2
int ReadHolding(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity);  // FC 3
int ReadInput(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity);    // FC 4

// A read in the standard form with another function code (the vendor reads
// 0x64 and 0x66 answer like function 3).
int ReadRegisters(CModbusR* link, uint8_t function, uint16_t first, uint16_t count, uint8_t* out, int capacity);

// Reads `bytes` bytes of registers in blocks of 240 bytes: block k from register
// first + 120·k to out + 240·k. False when a block fails or `bytes` is odd,
// non-positive or more than capacity.
bool ReadRegisterBlocks(CModbusR* link, uint8_t function, uint16_t first, int bytes, uint8_t* out, int capacity);

// The frame address of a link: the low byte of its identity address.
uint8_t FrameAddress(const CModbusR& link);

// Whether the link is there and open: every device operation asks this first.
bool LinkUsable(const CModbusR* link);

}  // namespace qz_kit
