#pragma once
// The standard Modbus reads over request::Request: each asks for `count` items
// from `first` and accepts only a reply that carries exactly the bytes asked.
// A read given a cancel cell starts no try, and no block, once it is set.
#include <atomic>
#include <cstdint>

#include "request/request.h"

class CModbusR;

namespace request {

// Function 2/3/4 of `count` items from `first`; the data bytes (without
// address, function and byte count) go to out; returns the number of data
// bytes or 0. `failure`, when not null, says why a read failed, also one that
// sent nothing (a closed link, a count out of range, no room in out).
int ReadBits(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity);  // FC 2
int ReadHolding(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity,
                const std::atomic<int>* cancel = nullptr, Failure* failure = nullptr);  // FC 3
int ReadInput(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity,
              const std::atomic<int>* cancel = nullptr, Failure* failure = nullptr);  // FC 4

// A read in the standard form with another function code (the vendor reads
// 0x64 and 0x66 answer like function 3).
int ReadRegisters(CModbusR* link, uint8_t function, uint16_t first, uint16_t count, uint8_t* out, int capacity,
                  const std::atomic<int>* cancel = nullptr, Failure* failure = nullptr);

// Why a read of several blocks failed: what its failing block met, and the
// register that block starts at.
struct BlocksFailure {
    Failure failure;
    uint16_t blockFirst = 0;
};

// Reads `bytes` bytes of registers in blocks of 240 bytes: block k from register
// first + 120·k to out + 240·k. It stops at the first block that fails, and
// out then keeps none of the blocks: they are written only once all came.
// False when a block fails or `bytes` is odd, non-positive or more than
// capacity, or when cancelled; *failure (when not null) says why.
bool ReadRegisterBlocks(CModbusR* link, uint8_t function, uint16_t first, int bytes, uint8_t* out, int capacity,
                        const std::atomic<int>* cancel = nullptr, BlocksFailure* failure = nullptr);

}  // namespace request
