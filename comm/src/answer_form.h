#pragma once
// What the answer to a request looks like, as far as the link can tell before
// it comes: from its address and function, and, where the request or its
// reader tells, its length, its byte count and, for a standard write, the
// registers it echoes. Two requests whose answers may look alike cannot be
// told apart by their answers on a serial line, which carries nothing else
// that says whose an answer is. Pure logic.
#include <array>
#include <cstddef>
#include <cstdint>

#include "reply_length.h"

namespace wirelink {

struct AnswerForm {
    uint8_t address = 0;
    uint8_t function = 0;
    int length = -1;   // the whole frame (address, function, data) where known
    int countAt = -1;  // where a byte count stands, and the count, where known
    int count = -1;
    bool echoes = false;            // a standard write: bytes 2-5 repeat the request's
    std::array<uint8_t, 4> echo{};  // those bytes

    // The form of the answer to `frame` (address, function, data) whose
    // reader ends it by `rule`.
    static AnswerForm Of(const uint8_t* frame, size_t len, ReplyLength rule);

    // Whether `reply` (address, function, data) may be this answer: a frame of
    // its form, or an exception reply to its function.
    bool CouldBe(const uint8_t* reply, size_t len) const;
    // Whether an answer that is no exception may be taken for either's.
    bool Overlaps(const AnswerForm& other) const;
};

// The bit an exception reply sets in the function code of its request.
inline constexpr uint8_t kExceptionBit = 0x80;

// Modbus's own functions, whose answers' forms the request tells.
bool StandardRead(uint8_t function);
bool StandardWrite(uint8_t function);
// The data bytes a standard read of `count` items answers with.
int StandardReadBytes(uint8_t function, int count);

}  // namespace wirelink
