#pragma once
// The T-series register-block transfer: a run of bytes of a configuration
// image to or from consecutive holding registers, over a link the host has
// opened. The register numbers are the instrument's own (40000 travels as
// 0x9C 0x40); bytes travel as they stand in the image, byte 2k being the high
// byte of register start + k. A block longer than one frame goes in frames of
// at most 120 registers; each frame gets three tries.
#include <cstdint>

class CModbusR;

namespace tseries {

class CBlockComm {
public:
    static constexpr int kFrameBytes = 240;
    static constexpr int kTries = 3;

    explicit CBlockComm(CModbusR* link) : link_(link) {}

    // 1 when every byte moved (also for a size of 0 or less: nothing is sent);
    // 0 when the link is missing or closed, a frame failed its tries, or the
    // block passes the last register. Only accepted replies reach the
    // destination: a read reply must carry exactly the bytes asked. An odd
    // size reads one register more and keeps the bytes asked.
    int ReadRegisterBlock(unsigned start, int size, void* destination);

    // Results as for the read. An odd size cannot be written without
    // inventing the last register's second byte: it is refused (0, nothing sent).
    int WriteRegisterBlock(unsigned start, int size, const void* source);

private:
    CModbusR* link_;
};

}  // namespace tseries
