/*
 * Serves Modbus RTU requests on the master side of a pseudo-terminal. The constructor prepares
 * both descriptors and then starts the thread that runs Serve(). That loop reads bytes, lets the
 * framer cut them into requests and hands each one to Process(), which gets the slave's answer,
 * adds address and check and transmits it. The same thread also sends deferred replies when they
 * fall due, and it alone touches the framer, which therefore needs no lock.
 */
#include "pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "crc16.h"

namespace sim {
namespace {

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string("pseudo-terminal: ") + what + ": " + std::strerror(errno));
}

void SetFlags(int fd, int fdFlags, int statusFlags) {
    if (fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | fdFlags) < 0) Fail("fcntl");
    if (statusFlags != 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | statusFlags) < 0) Fail("fcntl");
}

}  // namespace

PtyServer::PtyServer(const std::vector<Slave*>& slaves) : Server(slaves) {
    int master = -1;
    int terminal = -1;
    if (openpty(&master, &terminal, nullptr, nullptr, nullptr) < 0) Fail("openpty");
    // Owned before the next call that can throw, so that a failure below closes both.
    master_ = UniqueFd(master);
    terminal_ = UniqueFd(terminal);
    SetFlags(master, FD_CLOEXEC, O_NONBLOCK);
    SetFlags(terminal, FD_CLOEXEC, 0);

    // Raw from the start: with echo on, the terminal would hand our own replies
    // back to us as requests before any client set its modes.
    termios modes{};
    if (tcgetattr(terminal, &modes) < 0) Fail("tcgetattr");
    cfmakeraw(&modes);
    if (tcsetattr(terminal, TCSANOW, &modes) < 0) Fail("tcsetattr");

    char name[PATH_MAX] = {};
    if (ptsname_r(master, name, sizeof name) != 0) Fail("ptsname");
    path_ = name;
    // Comes last: the thread uses the descriptors at once, and from the base constructor Serve()
    // would not yet resolve to this class.
    Launch();
}

// Joins the thread while the descriptors and the framer still exist; the base destructor runs only
// after they are gone.
PtyServer::~PtyServer() { Halt(); }

std::string PtyServer::Where() const { return "pty " + path_; }

void PtyServer::Serve() {
    Clock::time_point lastBytes{};
    for (;;) {
        pollfd fds[2] = {{master_.get(), POLLIN, 0}, {WakeFd(), POLLIN, 0}};
        // Nothing pending: wait for bytes, or for a deferred reply to fall due.
        std::optional<Clock::time_point> until = NextDue();
        if (framer_.Pending()) {
            const Clock::time_point silent = lastBytes + InterFrameSilence();
            until = until ? std::min(*until, silent) : silent;
        }
        timespec timeout{};
        if (until) {
            // A moment already past gives a negative wait, which ppoll refuses with EINVAL, so it
            // becomes zero.
            const auto ns = std::max<int64_t>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(*until - Clock::now()).count(), 0);
            timeout = {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        }
        const int ready = ppoll(fds, 2, until ? &timeout : nullptr, nullptr);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        // Also done when bytes are ready, so that steady traffic does not hold a due reply back.
        SendDue();
        if (ready == 0) {
            // The wait may have ended for a deferred reply, so the silence is measured again
            // before the framer gives up its bytes.
            if (framer_.Pending() && Clock::now() >= lastBytes + InterFrameSilence()) {
                if (std::optional<RtuRequest> request = framer_.Silence()) Process(*request);
            }
            continue;
        }
        uint8_t chunk[512];
        const ssize_t got = read(master_.get(), chunk, sizeof chunk);
        if (got > 0) {
            lastBytes = Clock::now();
            for (const RtuRequest& request : framer_.Receive(chunk, static_cast<size_t>(got))) Process(request);
        } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
            // Cannot happen while terminal_ is open; if it does, do not spin.
            if (!SleepUntil(Clock::now() + InterFrameSilence())) return;
        }
    }
}

void PtyServer::Process(const RtuRequest& request) {
    CountRequest();
    if (request.address == 0) {
        // A broadcast gets no reply and does not count as unanswered.
        Broadcast(request.pdu);
        return;
    }
    Slave* slave = SlaveAt(request.address);
    const std::optional<Reply> reply = slave != nullptr ? Answer(*slave, request.pdu) : std::nullopt;
    if (!reply) {
        // No instrument of this line at the address, or it stays silent.
        CountUnanswered();
        return;
    }
    const uint8_t own = request.address;
    const auto carries = [&](Fault::Kind kind) { return reply->fault && reply->fault->kind == kind; };
    Bytes frame;
    frame.reserve(reply->pdu.size() + 3);
    // Changed before the check is computed, so the frame still passes it; 255 wraps to 0.
    frame.push_back(static_cast<uint8_t>(carries(Fault::kWrongAddress) ? own + 1 : own));
    frame.insert(frame.end(), reply->pdu.begin(), reply->pdu.end());
    AppendCrc(frame);
    if (carries(Fault::kBadCrc)) frame.back() ^= 0xFF;
    Transmit(master_.get(), own, frame, reply->fault);
}

std::unique_ptr<Server> Server::StartPty(const std::vector<Slave*>& slaves) {
    return std::make_unique<PtyServer>(slaves);
}

std::unique_ptr<Server> Server::StartPty(Slave& slave) { return StartPty(std::vector<Slave*>{&slave}); }

}  // namespace sim
