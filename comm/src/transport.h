#pragma once
// The two ways a link reaches an instrument. Framing lives elsewhere: a
// transport only moves bytes, each call bounded by a time-out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace wirelink {

class Transport {
public:
    // Closes the descriptor, unless another transport took its number.
    virtual ~Transport();

    // Writes all bytes; false when they could not all be written in time.
    virtual bool Send(const uint8_t* data, size_t len) = 0;

    // Waits up to timeoutMs for input and reads what is there, at most max bytes.
    // Returns the count read, 0 when nothing came in time, -1 when the line
    // failed or the peer closed the connection.
    virtual int Receive(uint8_t* buf, size_t max, int timeoutMs) = 0;
    // The same for the rest of a frame whose first bytes came: mostly a reply
    // arrives whole, so what is waiting is taken without a wait first.
    virtual int ReceiveRest(uint8_t* buf, size_t max, int timeoutMs) { return Receive(buf, max, timeoutMs); }

    // Drops input that is waiting: stale bytes of an earlier reply.
    virtual void DiscardInput() = 0;

    // A descriptor whose readability ends every wait of Send and Receive as a
    // failure (-1: none); the link's, for a stop that must not wait out a
    // silent instrument.
    void SetWakeFd(int fd) { wakeFd_ = fd; }

    // Tells a serial line from every other this process opens (0 for TCP):
    // the device, and when its node was made, so that a pseudo-terminal that
    // takes the number of one gone is another line.
    virtual uint64_t LineKey() const { return 0; }
    // Ends the connection (a TCP connection shut, a serial port's exclusive
    // hold given up) while its descriptor stays taken, so that the line can be
    // opened again beside it and take its number (TakeNumberOf).
    virtual void LetGo() {}
    // Takes over the descriptor number of `old`, which was let go: the old
    // line is closed in the same step and this one goes on under its number.
    // False, with errno, when the system refused; then both stay as they were.
    bool TakeNumberOf(Transport& old);

protected:
    Transport() = default;
    explicit Transport(int fd) : fd_(fd) {}
    // The descriptor (-1: none, or another transport took its number).
    int fd_ = -1;
    int wakeFd_ = -1;
};

struct SerialSettings {
    std::string devicePath;
    int baud;
    int parity;  // 0 none, 1 odd, 2 even, 3 mark, 4 space
};

// nullptr when the path is no terminal device, or the port cannot be opened
// or is locked by another program; errno then tells why (ENOTTY: no terminal
// device, EBUSY: in use).
std::unique_ptr<Transport> OpenSerialTransport(const SerialSettings& settings);

// Connects to a dotted IPv4 address and port, waiting at most timeoutMs or
// until wakeFd (-1: none) is readable; nullptr with errno telling why
// (ETIMEDOUT when the time ran out, ECANCELED when the wait was abandoned).
std::unique_ptr<Transport> ConnectTcpTransport(const std::string& address, int port, int timeoutMs, int wakeFd);

// The dotted IPv4 text of the first address a host name resolves to, or "".
std::string ResolveIPv4(const std::string& host);

}  // namespace wirelink
