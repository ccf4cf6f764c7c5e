/*
 * Opens a non-blocking IPv4 connection and moves a link's bytes over it. ConnectTcpTransport
 * checks the address, waits for the connection and hands the descriptor to a TcpTransport, whose
 * base class closes it at the end. Sends and receives pass the wake descriptor to the poll
 * helpers, so a stop can end their waits. Connecting takes dotted addresses only, so a host name
 * has to go through ResolveIPv4 first.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "poll_io.h"
#include "transport.h"

namespace wirelink {

namespace {

constexpr int kSendTimeoutMs = 5000;

class TcpTransport final : public Transport {
public:
    explicit TcpTransport(int fd) : Transport(fd) {}
    ~TcpTransport() override { TcpTransport::LetGo(); }
    void LetGo() override {
        // Shut but not closed, so the descriptor number stays taken until TakeNumberOf or the base
        // destructor deals with it; after a takeover fd_ is -1 and nothing is left to shut.
        if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
    }

    bool Send(const uint8_t* data, size_t len) override {
        // Without MSG_NOSIGNAL, writing to a connection the peer closed would raise SIGPIPE, which
        // by default ends the process.
        return SendAllWithin(fd_, data, len, kSendTimeoutMs, MSG_NOSIGNAL, wakeFd_);
    }
    int Receive(uint8_t* buf, size_t max, int timeoutMs) override {
        return ReceiveWithin(fd_, buf, max, timeoutMs, wakeFd_, false);
    }
    int ReceiveRest(uint8_t* buf, size_t max, int timeoutMs) override {
        return ReceiveWithin(fd_, buf, max, timeoutMs, wakeFd_, true);
    }
    void DiscardInput() override {
        uint8_t scratch[512];
        while (recv(fd_, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
        }
    }
};

// Non-blocking connect bounded by the time-out. The kernel picks the source
// address, so a host name that resolves to a loopback address cannot spoil it.
bool ConnectWithin(int fd, const sockaddr_in& to, int timeoutMs, int wakeFd) {
    if (connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) return true;
    if (errno != EINPROGRESS) return false;
    pollfd p[2] = {{fd, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
    int r;
    do {
        r = poll(p, wakeFd >= 0 ? 2 : 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    if (r <= 0) {
        if (r == 0) errno = ETIMEDOUT;
        return false;
    }
    // With no wakeFd the second entry is not polled and its revents keeps the initial 0. A wake
    // wins even if the connection was made at the same moment.
    if (p[1].revents != 0) {
        errno = ECANCELED;
        return false;
    }
    int error = 0;
    socklen_t size = sizeof error;
    // Writable only means the attempt ended; SO_ERROR tells how, for instance ECONNREFUSED.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return false;
    errno = error;
    return error == 0;
}

}  // namespace

std::unique_ptr<Transport> ConnectTcpTransport(const std::string& address, int port, int timeoutMs, int wakeFd) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    // The cast above would turn port 65537 into 1, so the range is checked on the int before
    // anything connects.
    if (port < 1 || port > 65535 || inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
        errno = EINVAL;
        return nullptr;
    }
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    if (!ConnectWithin(fd, to, timeoutMs, wakeFd)) {
        const int why = errno;
        close(fd);
        errno = why;
        return nullptr;
    }
    return std::make_unique<TcpTransport>(fd);
}

std::string ResolveIPv4(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return "";
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    freeaddrinfo(found);
    return text;
}

}  // namespace wirelink
