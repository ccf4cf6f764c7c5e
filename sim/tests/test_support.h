#pragma once
// What the simulator tests share: frames built here independently of the
// simulator (its own CRC table), raw clients with deadlines, and child
// processes that are always reaped.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/server.h"

namespace simtest {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// CRC-16/MODBUS from a table computed here, not the simulator's bitwise one.
uint16_t TableCrc(const Bytes& data);
// Address, PDU and the check bytes, low byte first.
Bytes RtuFrame(uint8_t address, const Bytes& pdu);
// MBAP header and PDU.
Bytes TcpFrame(uint16_t transaction, uint8_t unit, const Bytes& pdu, uint16_t protocol = 0);

// PDUs of the functions the generic slave knows.
Bytes ReadPdu(uint8_t function, uint16_t first, uint16_t count);
Bytes ReadReplyPdu(uint8_t function, const std::vector<uint16_t>& values);
Bytes WriteSinglePdu(uint16_t reg, uint16_t value);

// Where the server serves, from Where().
std::string PtyPath(const sim::Server& server);
uint16_t TcpPort(const sim::Server& server);

// Polls the condition until it holds or the deadline passes.
bool WaitFor(const std::function<bool()>& condition, milliseconds deadline = milliseconds(10000));

// A client that writes and reads raw bytes on a pseudo-terminal or a socket.
class RawClient {
public:
    static RawClient OpenPty(const std::string& path);
    static RawClient ConnectTcp(uint16_t port);
    RawClient(RawClient&& other) noexcept;
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    ~RawClient();

    void Send(const Bytes& bytes);
    // Reads until `count` bytes arrived or the deadline passed: what arrived.
    Bytes Receive(size_t count, milliseconds deadline = milliseconds(5000));
    // Everything that arrives within the window.
    Bytes ReceiveFor(milliseconds window) { return Receive(SIZE_MAX, window); }
    // True once the peer closed (read gives end of file) within the deadline.
    bool SeesEndOfFile(milliseconds deadline = milliseconds(5000));

private:
    explicit RawClient(int fd) : fd_(fd) {}
    int fd_ = -1;
};

enum class Transport { kRtu, kTcp };
std::string TransportName(Transport transport);
void PrintTo(Transport transport, std::ostream* os);

// A server of either transport with a raw client on it, and the framing of
// that transport.
class Session {
public:
    Session(Transport transport, sim::Slave& slave);
    // A line of several.
    Session(Transport transport, const std::vector<sim::Slave*>& slaves);

    Transport transport() const { return transport_; }
    sim::Server& server() { return *server_; }
    RawClient& client() { return *client_; }

    // The frame of a request; TCP frames carry a fresh transaction id.
    Bytes Request(const Bytes& pdu, uint8_t address = 1);
    // The frame of a reply to the last request.
    Bytes Reply(const Bytes& pdu, uint8_t address = 1) const;
    uint16_t LastTransaction() const { return transaction_; }

private:
    Transport transport_;
    std::unique_ptr<sim::Server> server_;
    std::optional<RawClient> client_;
    uint16_t transaction_ = 0x4100;
};

// A program run with its stdout and stderr on pipes and stdin on /dev/null;
// killed and reaped at the end if it still runs.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // The next line on stdout, without its newline.
    std::optional<std::string> ReadLine(milliseconds deadline = milliseconds(10000));
    void Signal(int signal);
    // Reads stdout and stderr to their end and waits for the exit: the exit
    // code, or 128 + the signal that ended it; nothing if the deadline passed.
    std::optional<int> Finish(milliseconds deadline = milliseconds(20000));

    const std::string& Out() const { return out_; }
    const std::string& Err() const { return err_; }

private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::string out_;
    std::string err_;
    size_t outRead_ = 0;  // how much of out_ ReadLine has handed out
    std::optional<int> status_;
};

std::string ProgramPath(const std::string& name);

}  // namespace simtest
