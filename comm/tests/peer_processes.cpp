/*
 * Gives tests a real peer to talk to: a socat child process that joins two ptys, and a libmodbus
 * server that answers from its own thread over a pty or loopback TCP. The server thread waits for
 * a client or a request, decides whether to ignore, lose, delay or answer it, and sends queued
 * replies when they fall due. Context and register map must exist before that thread starts and
 * are freed after it has been joined.
 */
#include "peer_processes.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace {

std::string WaitForLink(const std::string& link) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // With an error code a missing link is no exception, just a reason to look again in 10 ms
        // until the 10 s are over.
        std::error_code ec;
        const auto target = std::filesystem::read_symlink(link, ec);
        if (!ec) return target.string();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("socat made no pty at " + link);
}

}  // namespace

SocatPtyPair::SocatPtyPair() {
    const std::string a = folder_.path() + "/a", b = folder_.path() + "/b";
    // Raw mode without echo keeps the terminal layer from changing binary frames or sending them
    // back.
    const std::string endA = "pty,raw,echo=0,link=" + a, endB = "pty,raw,echo=0,link=" + b;
    pid_ = fork();
    if (pid_ == 0) {
        execl("/usr/bin/socat", "socat", endA.c_str(), endB.c_str(), static_cast<char*>(nullptr));
        // Reached only if exec failed. _exit skips the exit handlers and buffered output copied
        // from the parent, which then sees no link and gives up in WaitForLink.
        _exit(127);
    }
    if (pid_ < 0) throw std::runtime_error("cannot start socat");
    first_ = WaitForLink(a);
    second_ = WaitForLink(b);
}

SocatPtyPair::~SocatPtyPair() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Reaps the child so that no zombie stays behind.
        waitpid(pid_, nullptr, 0);
    }
}

LibmodbusSlave::LibmodbusSlave(const std::string& ptyPath) {
    ctx_ = modbus_new_rtu(ptyPath.c_str(), 9600, 'N', 8, 1);
    if (!ctx_ || modbus_set_slave(ctx_, 1) != 0 || modbus_connect(ctx_) != 0)
        throw std::runtime_error("libmodbus cannot open " + ptyPath);
    // Holding registers only; bits and input registers have size zero.
    map_ = modbus_mapping_new(0, 0, kRegisters, 0);
    modbus_set_indication_timeout(ctx_, 0, 100000);
    // Started last, because Serve uses the context and the map at once.
    thread_ = std::thread([this] { Serve(); });
}

LibmodbusSlave::LibmodbusSlave() {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The port stays zero, so the system picks a free one, and getsockname reads it back for
    // port_.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 4) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &size) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(addr.sin_port);
    ctx_ = modbus_new_tcp("127.0.0.1", port_);
    modbus_set_slave(ctx_, 1);
    map_ = modbus_mapping_new(0, 0, kRegisters, 0);
    modbus_set_indication_timeout(ctx_, 0, 100000);
    thread_ = std::thread([this] { Serve(); });
}

LibmodbusSlave::~LibmodbusSlave() {
    // Serve polls for at most 100 ms at a time, so it soon sees the flag.
    stop_ = true;
    thread_.join();
    modbus_close(ctx_);
    modbus_free(ctx_);
    modbus_mapping_free(map_);
    if (listenFd_ >= 0) close(listenFd_);
}

void LibmodbusSlave::Serve() {
    uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
    bool connected = listenFd_ < 0;  // a serial slave is always on its line
    while (!stop_) {
        if (!connected) {
            // Replies meant for the former client must not reach the next one.
            queued_.clear();
            pollfd p{listenFd_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            connected = modbus_tcp_accept(ctx_, &listenFd_) >= 0;
            continue;
        }
        // Asleep until a request comes or a queued reply is due.
        int waitMs = 100;
        if (!queued_.empty()) {
            // Rounded up so that poll does not wake just before the time: 30.2 ms left becomes 31.
            // The clamp turns an overdue reply into 0, since a negative wait would have no end.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(queued_.front().due - Clock::now());
            waitMs = static_cast<int>(std::clamp<int64_t>(left.count(), 0, 100));
        }
        pollfd p{modbus_get_socket(ctx_), POLLIN, 0};
        const int ready = poll(&p, 1, waitMs);
        SendDue();
        if (ready <= 0) continue;
        const int rc = modbus_receive(ctx_, query);
        if (rc > 0) {
            Answer(query, rc);
        } else if (rc < 0 && errno != ETIMEDOUT && listenFd_ >= 0) {
            modbus_close(ctx_);  // the client went away: wait for the next one
            connected = false;
        }
    }
}

void LibmodbusSlave::Answer(const uint8_t* query, int length) {
    const int functionAt = modbus_get_header_length(ctx_);
    const uint8_t function = length > functionAt ? query[functionAt] : 0;
    // One bit for each function, so function 3 is bit 8. An ignored request does not use up a lost
    // or delayed one.
    if (function < 32 && (ignoredFunctions_ & 1u << function) != 0) return;
    if (lostRequests_ > 0) {
        --lostRequests_;
        return;
    }
    const bool late = delayedReplies_ > 0;
    if (late) --delayedReplies_;
    const auto delay = std::chrono::milliseconds(late ? delayMs_.load() : 0);
    if (ownTimer_ && (late || !queued_.empty())) {
        // After the replies queued before it: an instrument answers in order.
        const Clock::time_point due =
            std::max(Clock::now() + delay, queued_.empty() ? Clock::time_point{} : queued_.back().due);
        // With a reply queued for 500 ms, a prompt request at 100 ms is also due at 500 and goes
        // out behind it. The reply is made now, from the registers as they are at the request.
        queued_.push_back({due, ReplyTo(query, length)});
        return;
    }
    // Holds up the whole server thread, so requests that come meanwhile wait unread.
    std::this_thread::sleep_for(delay);
    modbus_reply(ctx_, query, length, map_);
}

std::vector<uint8_t> LibmodbusSlave::ReplyTo(const uint8_t* query, int length) {
    // libmodbus writes its reply to the context's descriptor: lend it one end
    // of a socket pair for the time and read the reply from the other.
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) throw std::runtime_error("no socket pair");
    const int line = modbus_get_socket(ctx_);
    modbus_set_socket(ctx_, pair[0]);
    const int sent = modbus_reply(ctx_, query, length, map_);
    // Put back at once, as Serve and SendDue use the same context for the real line.
    modbus_set_socket(ctx_, line);
    std::vector<uint8_t> reply(sent > 0 ? static_cast<size_t>(sent) : 0);
    if (!reply.empty() && read(pair[1], reply.data(), reply.size()) != static_cast<ssize_t>(reply.size()))
        reply.clear();
    close(pair[0]);
    close(pair[1]);
    return reply;
}

void LibmodbusSlave::SendDue() {
    // Looking at the front is enough, because Answer never queues a reply due before its
    // predecessor.
    while (!queued_.empty() && queued_.front().due <= Clock::now()) {
        const std::vector<uint8_t>& reply = queued_.front().bytes;
        if (!reply.empty()) (void)!write(modbus_get_socket(ctx_), reply.data(), reply.size());
        // Removed after the write, since reply refers into the queue; an empty reply is dropped
        // unsent.
        queued_.pop_front();
    }
}
