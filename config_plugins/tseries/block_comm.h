#pragma once
// The register-block transfer of the T-series and K55 instruments: a run of
// bytes of a configuration image to or from consecutive holding registers,
// over a link the host has opened. The register numbers are the instrument's
// own (40000 travels as 0x9C 0x40); bytes travel as they stand in the image,
// byte 2k being the high byte of register start + k. A block longer than one
// frame goes in frames of the model's frame form; each frame gets three tries.
// A failed block keeps why, for the user to read.
#include <cstdint>

#include "request/request.h"

class CModbusR;

namespace tseries {

// How a model's instruments take their frames.
struct FrameForm {
    int readBytes;   // data bytes one read asks for at most
    int writeBytes;  // data bytes one write frame carries at most
    // The write frame carries the byte count before the data (the standard
    // function 16); without it the data follow the register count at once.
    bool byteCount;
    // A write reply counts only when it echoes the frame's first register and
    // count as well as its address and function.
    bool echoChecked;
};

// 120-register frames both ways, without a byte count (T6BS and most T-series models).
inline constexpr FrameForm kLongFrames{240, 240, false, false};
// Instruments that take at most 48 registers per write frame.
inline constexpr FrameForm kShortWriteFrames{240, 96, false, false};
// The K55 instruments: 80-register frames, the standard write frame, its echo checked.
inline constexpr FrameForm kK55Frames{160, 160, true, true};

// Why the last block transfer failed: what the last try of its failing frame
// met, and that frame's first register.
struct BlockFailure {
    enum Kind {
        kNone,
        kLinkClosed,        // the link is missing or closed
        kNotSent,           // the line did not take the frame
        kNoReply,           // nothing came back in time
        kMalformed,         // a short or malformed reply
        kException,         // the instrument refused the frame (exceptionCode)
        kEchoMismatch,      // a write reply named other registers than the frame's
        kPastLastRegister,  // the block passes register 65535: nothing was sent
        kOddSize,           // a write of an odd number of bytes: nothing was sent
        kInvalidFrame,      // the frame fits no Modbus frame: nothing was sent
        kOutOfStep,         // earlier frames' answers were still arriving when it was due
        kStopped,           // the link's waits were abandoned (a cancel) before the frame was answered
        kLate,              // the instrument answers, later than the frame was waited for (waitMs)
    };
    Kind kind = kNone;
    unsigned frameFirst = 0;  // the block's first register when no frame was sent
    int exceptionCode = 0;    // the last exception reply the frame's tries met (0: none)
    int waitMs = 0;           // kLate: the wait each try had
};

class CBlockComm {
public:
    static constexpr int kTries = 3;

    CBlockComm(CModbusR* link, const FrameForm& form) : link_(link), form_(form) {}

    // 1 when every byte moved (also for a size of 0 or less: nothing is sent);
    // 0 when the link is missing or closed, a frame failed its tries, or the
    // block passes the last register. Only accepted replies reach the
    // destination: a read reply must carry exactly the bytes asked. An odd
    // size reads one register more and keeps the bytes asked.
    int ReadRegisterBlock(unsigned start, int size, void* destination);

    // Results as for the read. An odd size cannot be written without
    // inventing the last register's second byte: it is refused (0, nothing sent).
    int WriteRegisterBlock(unsigned start, int size, const void* source);

    // Why the last transfer returned 0 (kind kNone after a 1).
    const BlockFailure& LastFailure() const { return failure_; }

private:
    // Gives 0 with the reason kept.
    int Fail(BlockFailure::Kind kind, unsigned frameFirst, int exceptionCode = 0);
    // What the last try of the frame at `frameFirst` met.
    int Fail(const request::Failure& failure, unsigned frameFirst);

    CModbusR* link_;
    FrameForm form_;
    BlockFailure failure_;
};

}  // namespace tseries
