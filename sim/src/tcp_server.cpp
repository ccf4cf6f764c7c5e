/*
 * Serves Modbus TCP clients on the loopback interface from a single thread. Each turn of Serve()
 * polls the wake descriptor, the listener and the open connections, sends the deferred replies
 * that are due, reads from the connections that are ready and finally accepts new clients. Bytes
 * gather per connection until ServeFrames() can cut out whole frames, which it answers in order
 * through the base class. A connection is closed when the peer hangs up, a length field is
 * impossible or a reply cannot be sent.
 */
#include "tcp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace sim {
namespace {

constexpr size_t kHeaderSize = 7;        // transaction, protocol, length, unit
constexpr size_t kMaxLengthField = 254;  // unit + 253 PDU bytes

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string("TCP server: ") + what + ": " + std::strerror(errno));
}

// High byte first: 0x01 0x02 reads as 258. The caller makes sure that both bytes are there.
uint16_t Word(const Bytes& bytes, size_t at) { return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]); }

void AppendWord(Bytes& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

}  // namespace

TcpServer::TcpServer(const std::vector<Slave*>& slaves, uint16_t port) : Server(slaves) {
    listener_ = UniqueFd(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener_.valid()) Fail("socket");
    const int on = 1;
    // Lets a restarted server bind a port whose earlier connections are still in TIME_WAIT.
    if (setsockopt(listener_.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) < 0) Fail("SO_REUSEADDR");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) Fail("bind");
    if (listen(listener_.get(), 16) < 0) Fail("listen");
    // With port 0 the system picks a free one, so the real number is read back for Where().
    socklen_t size = sizeof address;
    if (getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &size) < 0) Fail("getsockname");
    port_ = ntohs(address.sin_port);
    Launch();
}

// Stops the thread before the listener and the connections it polls are destroyed.
TcpServer::~TcpServer() { Halt(); }

std::string TcpServer::Where() const { return "tcp 127.0.0.1:" + std::to_string(port_); }

// A full send buffer shows as EAGAIN, which WriteAll() turns into a wait that a stop can end.
ssize_t TcpServer::WriteSome(int fd, const uint8_t* data, size_t size) {
    // A client that hung up must cost us the connection, not the process.
    return send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void TcpServer::Serve() {
    for (;;) {
        // Built anew each turn, since connections come and go; connection i is at index i + 2.
        std::vector<pollfd> fds{{WakeFd(), POLLIN, 0}, {listener_.get(), POLLIN, 0}};
        for (const Connection& connection : connections_) fds.push_back({connection.socket.get(), POLLIN, 0});
        // Nothing to do: wait for bytes, or for a deferred reply to fall due.
        int waitMs = -1;
        if (const std::optional<Clock::time_point> due = NextDue()) {
            // Rounded up: with 0.4 ms left, rounding down would give a wait of 0 and the loop
            // would spin until the reply is due.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()).count();
            waitMs = static_cast<int>(std::clamp<int64_t>(left, 0, INT32_MAX));
        }
        if (poll(fds.data(), fds.size(), waitMs) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents != 0) return;
        SendDue();
        // Connections first, by their index in fds, before accepting adds more.
        std::vector<Connection> open;
        for (size_t i = 0; i < connections_.size(); ++i) {
            Connection& connection = connections_[i];
            // One read of at most 512 bytes per turn, so a busy client does not starve the others;
            // what remains makes the next poll return at once.
            const bool keep = fds[i + 2].revents == 0 || (ReadFrom(connection) && ServeFrames(connection));
            if (keep) {
                open.push_back(std::move(connection));
            } else {
                // The socket is still open here and closes when the list is replaced below, so its
                // number cannot yet belong to a new client.
                DropDeferred(connection.socket.get());
            }
        }
        connections_ = std::move(open);
        if (fds[1].revents != 0) AcceptClients();
    }
}

void TcpServer::AcceptClients() {
    for (;;) {
        UniqueFd client(accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!client.valid()) return;  // EAGAIN: no one else is waiting
        // Pieces of a split or paced reply must leave when we write them.
        const int on = 1;
        setsockopt(client.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        connections_.push_back({std::move(client), {}});
    }
}

bool TcpServer::ReadFrom(Connection& connection) {
    uint8_t chunk[512];
    const ssize_t got = recv(connection.socket.get(), chunk, sizeof chunk, MSG_DONTWAIT);
    if (got > 0) {
        connection.received.insert(connection.received.end(), chunk, chunk + got);
        return true;
    }
    // Zero means that the peer closed its side; only a read that would block or was interrupted
    // keeps the connection.
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

bool TcpServer::ServeFrames(Connection& connection) {
    Bytes& in = connection.received;
    while (in.size() >= kHeaderSize) {
        // The field counts the unit and the PDU, but not the six bytes up to its own end. A read
        // request has length 6: the frame is 12 bytes and its PDU the last 5.
        const size_t length = Word(in, 4);
        // A length no frame can have leaves no way to find the next frame.
        if (length == 0 || length > kMaxLengthField) return false;
        const size_t frameSize = 6 + length;
        if (in.size() < frameSize) break;
        const uint16_t transaction = Word(in, 0);
        const uint16_t protocol = Word(in, 2);
        const uint8_t unit = in[6];
        const Bytes pdu(in.begin() + kHeaderSize, in.begin() + static_cast<std::ptrdiff_t>(frameSize));
        in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(frameSize));

        if (protocol != 0) continue;  // not Modbus
        CountRequest();
        // Unit 0xFF names no unit: only the instrument of a line of one answers it.
        Slave* slave = unit == 0xFF ? OnlySlave() : SlaveAt(unit);
        if (slave == nullptr) {  // another instrument behind a gateway
            CountUnanswered();
            continue;
        }
        // The reply repeats the unit of the request, which may be 0xFF, while Transmit() needs the
        // slave's own address to keep its deferred replies in order.
        const uint8_t own = slave->address();
        const std::optional<Reply> reply = Answer(*slave, pdu);
        if (!reply) {
            CountUnanswered();
            continue;
        }
        const auto carries = [&](Fault::Kind kind) { return reply->fault && reply->fault->kind == kind; };
        Bytes frame;
        // Wraps from 0xFFFF to 0.
        AppendWord(frame, carries(Fault::kWrongTransactionId) ? static_cast<uint16_t>(transaction + 1) : transaction);
        AppendWord(frame, 0);
        AppendWord(frame, static_cast<uint16_t>(reply->pdu.size() + 1));
        frame.push_back(carries(Fault::kWrongAddress) ? static_cast<uint8_t>(own + 1) : unit);
        frame.insert(frame.end(), reply->pdu.begin(), reply->pdu.end());
        if (!Transmit(connection.socket.get(), own, frame, reply->fault)) return false;
    }
    return true;
}

std::unique_ptr<Server> Server::StartTcp(const std::vector<Slave*>& slaves, uint16_t port) {
    return std::make_unique<TcpServer>(slaves, port);
}

std::unique_ptr<Server> Server::StartTcp(Slave& slave, uint16_t port) {
    return StartTcp(std::vector<Slave*>{&slave}, port);
}

}  // namespace sim
