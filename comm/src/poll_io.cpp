#include "poll_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace wirelink {

int MsLeft(Clock::time_point deadline) {
    // Rounded up: a wait that ends is past its deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

namespace {

// Polls for one event until the deadline; retries when a signal interrupts.
// A readable wake descriptor counts as an error (-1).
int PollUntil(int fd, short events, Clock::time_point deadline, short& revents, int wakeFd) {
    for (;;) {
        pollfd p[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
        const int r = poll(p, wakeFd >= 0 ? 2 : 1, MsLeft(deadline));
        if (r < 0 && errno == EINTR) continue;
        if (r > 0 && p[1].revents != 0) return -1;
        revents = p[0].revents;
        return r;
    }
}

}  // namespace

int ReceiveWithin(int fd, uint8_t* buf, size_t max, int timeoutMs, int wakeFd, bool readFirst) {
    if (readFirst) {
        // A terminal in raw mode reads 0 bytes when none are waiting; a
        // socket's end of stream shows in the poll below.
        const ssize_t n = read(fd, buf, max);
        if (n > 0) return static_cast<int>(n);
        if (n < 0 && errno != EAGAIN && errno != EINTR) return -1;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        short revents = 0;
        const int r = PollUntil(fd, POLLIN, deadline, revents, wakeFd);
        if (r < 0) return -1;
        if (r == 0) return 0;
        if (revents & POLLIN) {
            const ssize_t n = read(fd, buf, max);
            if (n > 0) return static_cast<int>(n);
            if (n == 0) return -1;  // end of stream: the peer closed
            if (errno == EAGAIN || errno == EINTR) {
                if (MsLeft(deadline) == 0) return 0;
                continue;
            }
            return -1;
        }
        return -1;  // hang-up or error without data
    }
}

bool SendAllWithin(int fd, const uint8_t* data, size_t len, int timeoutMs, int sendFlags, int wakeFd) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t sent = 0;
    while (sent < len) {
        const ssize_t n = sendFlags ? send(fd, data + sent, len - sent, sendFlags) : write(fd, data + sent, len - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;
        short revents = 0;
        if (PollUntil(fd, POLLOUT, deadline, revents, wakeFd) <= 0) return false;
        if (!(revents & POLLOUT)) return false;
    }
    return true;
}

}  // namespace wirelink
