#pragma once
// How a caller tells the link where the reply to its request ends on a serial
// line. A reply whose length the link knows is complete the moment its last
// byte arrives; only a reply whose length nobody knows waits for the line to
// fall silent, which costs a silence interval (40 to 400 ms) on every exchange.
//
// Lengths count the frame as ReadComm hands it back (address, function, data),
// without the CRC. Whatever the rule, an exception reply (function code with
// bit 7 set) ends after its exception code. On TCP the MBAP header carries the
// reply's length, so there the rule changes nothing.
#include <cstdint>

namespace wirelink {

struct ReplyLength {
    enum Kind : int32_t {
        kByFunction,  // functions 1-6, 15, 16 by their standard form; any other ends at a silence
        kCountAt,     // frame = overhead + the byte count found at index `place`
        kFixed,       // frame = exactly `size` bytes
        kUnknown,     // ends at a silence on the line
    };
    Kind kind = kByFunction;
    int32_t place = 0;  // kCountAt: index of the one-byte count in the frame (at least 2)
    int32_t size = 0;   // kCountAt: the frame's bytes besides the counted ones (more than place); kFixed: the frame
    // kCountAt: the count the reply is to carry, where the caller knows it
    // (-1: any). It changes nothing of where the reply ends; the link tells
    // by it an answer to this request from one to another of its function.
    int32_t count = -1;

    // Today's judging, what ReadComm(buf, capacity) uses.
    static constexpr ReplyLength ByFunction() { return {}; }
    // A byte count at frame[place], with `overhead` frame bytes around the
    // counted ones: function 3 and the vendor reads in its form are CountAt(2, 3).
    static constexpr ReplyLength CountAt(int place, int overhead, int count = -1) {
        return {kCountAt, place, overhead, count};
    }
    static constexpr ReplyLength Fixed(int frameBytes) { return {kFixed, 0, frameBytes}; }
    static constexpr ReplyLength Unknown() { return {kUnknown, 0, 0}; }

    // Whether the rule can describe a frame the link may hand back: a count
    // inside the fixed part, after address and function, and sizes within
    // maxFrame (a frame of three bytes at least, so it cannot be taken for a
    // raw short count).
    constexpr bool Valid(int maxFrame) const {
        switch (kind) {
            case kByFunction:
            case kUnknown: return true;
            case kCountAt: return place >= 2 && size > place && size <= maxFrame && count >= -1 && count <= 255;
            case kFixed: return size >= 3 && size <= maxFrame;
        }
        return false;
    }
};

}  // namespace wirelink
