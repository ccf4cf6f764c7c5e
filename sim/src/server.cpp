/*
 * Shared machinery of the transports: it validates the line of slaves, runs the serving thread,
 * and sends replies with whatever fault was injected. A derived class calls Launch() once its own
 * members are ready and Halt() before they go away. Its Serve() passes each addressed request
 * through Answer(), which pairs the reply with a fault, and then gives the finished frame to
 * Transmit(). Other threads may inject faults, set the pacing or read the counters, through a
 * mutex or atomics; the queue of deferred replies has no lock and belongs to the serving thread.
 */
#include "sim/server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace sim {

Server::Server(const std::vector<Slave*>& slaves) : slaves_(slaves) {
    if (slaves_.empty()) throw std::invalid_argument("a line needs a slave");
    // Compares each slave with those before it. Addresses are unique only at this moment: if two
    // become equal later, SlaveAt() finds the one that comes first in the list.
    for (size_t i = 0; i < slaves_.size(); ++i) {
        if (slaves_[i] == nullptr) throw std::invalid_argument("a line of slaves holds a null one");
        for (size_t j = 0; j < i; ++j) {
            if (slaves_[j]->address() == slaves_[i]->address()) {
                throw std::invalid_argument("two instruments of the line have the address " +
                                            std::to_string(slaves_[i]->address()));
            }
        }
    }
    // Opened after the checks: when a constructor throws, its destructor does not run, and nothing
    // would close the descriptor.
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) throw std::runtime_error(std::string("eventfd: ") + std::strerror(errno));
}

Server::~Server() {
    // The thread polls the wake descriptor, so it has to end before that is closed.
    Halt();
    close(wakeFd_);
}

void Server::Launch() {
    thread_ = std::thread([this] { Serve(); });
}

void Server::Halt() {
    if (!thread_.joinable()) return;
    // The counter is never read back, so the descriptor stays readable for
    // every wait of the server thread until the end.
    const uint64_t one = 1;
    while (write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    thread_.join();
}

void Server::Inject(const Fault& fault) {
    std::lock_guard lock(faultMutex_);
    // The new fault replaces the pending one whole; a count of zero or less just clears it.
    if (fault.count > 0) {
        fault_ = fault;
    } else {
        fault_.reset();
    }
}

void Server::ClearFaults() {
    std::lock_guard lock(faultMutex_);
    fault_.reset();
}

void Server::SetPacingBaud(int baud) { pacingBaud_.store(baud > 0 ? baud : 0); }

int Server::RequestsReceived() const { return requests_.load(); }

void Server::CountRequest() { requests_.fetch_add(1); }

int Server::RequestsUnanswered() const { return unanswered_.load(); }

void Server::CountUnanswered() { unanswered_.fetch_add(1); }

std::chrono::microseconds Server::InterFrameSilence() const {
    const std::chrono::microseconds floor(5000);
    const int baud = pacingBaud_.load();
    if (baud <= 0) return floor;
    // 35 bit times in microseconds: 2400 baud gives 14583, while 9600 gives 3645 and is raised to
    // the floor of 5000.
    const std::chrono::microseconds characters(35'000'000LL / baud);  // 3.5 x 10 bits
    return characters > floor ? characters : floor;
}

// Takes one use of the pending fault if it applies to this slave; a fault with address 0 applies
// to whichever slave answers. A fault that does not match keeps its count. With count 2, the first
// matching call leaves 1 and the second removes the fault.
std::optional<Fault> Server::TakeFault(bool exceptionOnly, uint8_t address) {
    std::lock_guard lock(faultMutex_);
    if (!fault_ || (exceptionOnly && fault_->kind != Fault::kExceptionReply)) return std::nullopt;
    if (fault_->address != 0 && fault_->address != address) return std::nullopt;
    Fault taken = *fault_;
    if (--fault_->count <= 0) fault_.reset();
    return taken;
}

Slave* Server::SlaveAt(uint8_t address) const {
    // Addresses are read at each request: a test may change one while serving.
    const auto found =
        std::find_if(slaves_.begin(), slaves_.end(), [address](Slave* s) { return s->address() == address; });
    return found == slaves_.end() ? nullptr : *found;
}

Slave* Server::OnlySlave() const { return slaves_.size() == 1 ? slaves_.front() : nullptr; }

std::optional<Server::Reply> Server::Answer(Slave& slave, const Bytes& requestPdu) {
    if (requestPdu.empty()) return std::nullopt;
    // The instrument refuses the request, so it must not act on it either.
    const uint8_t address = slave.address();
    if (std::optional<Fault> refusal = TakeFault(true, address)) {
        return Reply{ExceptionPdu(requestPdu[0], refusal->exceptionCode), refusal};
    }
    std::optional<Bytes> reply = slave.handle(requestPdu);
    if (!reply) return std::nullopt;
    // The other faults are taken only once there is a reply, so a request the slave leaves
    // unanswered uses none up.
    return Reply{std::move(*reply), TakeFault(false, address)};
}

void Server::Broadcast(const Bytes& requestPdu) {
    // Every slave acts on the request; the replies are discarded and no fault is consulted.
    for (Slave* slave : slaves_) slave->handle(requestPdu);
}

bool Server::SleepUntil(Clock::time_point until) const {
    // Returns true when the time has come and false when the server is stopping or the wait
    // failed, so callers give up the rest of their frame on false. A wait that ends early or is
    // interrupted goes round again with the time still left.
    for (;;) {
        const auto left = until - Clock::now();
        if (left <= Clock::duration::zero()) return true;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec timeout{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        pollfd wake{wakeFd_, POLLIN, 0};
        const int ready = ppoll(&wake, 1, &timeout, nullptr);
        if (ready > 0) return false;
        if (ready < 0 && errno != EINTR) return false;
    }
}

ssize_t Server::WriteSome(int fd, const uint8_t* data, size_t size) { return write(fd, data, size); }

bool Server::WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t written = WriteSome(fd, data, size);
        if (written > 0) {
            data += written;
            size -= static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        // The peer is not reading: wait for room, or for the stop.
        pollfd fds[2] = {{fd, POLLOUT, 0}, {wakeFd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR) return false;
        // A stop wins over room to write, so Halt() is not held up by a peer that does not read.
        if (fds[1].revents != 0) return false;
        if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
    }
    return true;
}

bool Server::WritePaced(int fd, const uint8_t* data, size_t size) {
    const int baud = pacingBaud_.load();
    if (baud <= 0) return WriteAll(fd, data, size);
    // Each byte leaves when its 10 bit times are over, counted from the start of
    // the frame, so that oversleeping on one byte does not slow the whole frame.
    const std::chrono::nanoseconds byteTime(10'000'000'000LL / baud);
    const Clock::time_point start = Clock::now();
    for (size_t i = 0; i < size; ++i) {
        if (!SleepUntil(start + byteTime * static_cast<long long>(i + 1))) return false;
        if (!WriteAll(fd, data + i, 1)) return false;
    }
    return true;
}

bool Server::Transmit(int fd, uint8_t address, const Bytes& frame, const std::optional<Fault>& fault) {
    const bool deferred = fault && fault->kind == Fault::kDeferredReply;
    // Behind a deferred reply of the same slave: it answers in order.
    const auto before = std::find_if(deferred_.rbegin(), deferred_.rend(),
                                     [&](const Deferred& d) { return d.fd == fd && d.address == address; });
    if (deferred || before != deferred_.rend()) {
        Clock::time_point due = Clock::now() + std::chrono::milliseconds(deferred ? std::max(fault->delayMs, 0) : 0);
        // Not earlier than the last queued reply of this slave. If that one is due at 600 ms and a
        // plain reply comes at 100 ms, the plain one also gets 600, and upper_bound places it
        // behind the equal time, which keeps the order.
        if (before != deferred_.rend()) due = std::max(due, before->due);
        // Kept in the order they fall due.
        const auto at = std::upper_bound(deferred_.begin(), deferred_.end(), due,
                                         [](Clock::time_point t, const Deferred& d) { return t < d.due; });
        deferred_.insert(at, Deferred{fd, address, due, frame});
        return true;
    }
    // An empty frame must not reach the split below, where half is at least 1 and would run past
    // its end. For 9 bytes, half is 4 and the second piece has 5.
    if (!fault || frame.empty()) return WritePaced(fd, frame.data(), frame.size());
    const size_t half = std::max<size_t>(frame.size() / 2, 1);
    const auto delay = std::chrono::milliseconds(std::max(fault->delayMs, 0));
    switch (fault->kind) {
        case Fault::kSilence: return true;
        case Fault::kShortReply: return WritePaced(fd, frame.data(), half);
        case Fault::kSplitReply:
            return WritePaced(fd, frame.data(), half) && SleepUntil(Clock::now() + delay) &&
                   WritePaced(fd, frame.data() + half, frame.size() - half);
        case Fault::kLateReply: return SleepUntil(Clock::now() + delay) && WritePaced(fd, frame.data(), frame.size());
        default:  // the faults that change the frame's content were applied by the framing
            return WritePaced(fd, frame.data(), frame.size());
    }
}

std::optional<Server::Clock::time_point> Server::NextDue() const {
    if (deferred_.empty()) return std::nullopt;
    return deferred_.front().due;
}

void Server::SendDue() {
    while (!deferred_.empty() && deferred_.front().due <= Clock::now()) {
        // Moved out before it is written: the reply leaves the queue whether or not the write
        // succeeds.
        const Deferred due = std::move(deferred_.front());
        deferred_.erase(deferred_.begin());
        // A peer that went away is dropped where its connection is read.
        WritePaced(due.fd, due.frame.data(), due.frame.size());
    }
}

void Server::DropDeferred(int fd) {
    // Has to happen before fd is closed, because the system may give the same number to the next
    // client, which would then receive these replies.
    deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(), [fd](const Deferred& d) { return d.fd == fd; }),
                    deferred_.end());
}

}  // namespace sim
