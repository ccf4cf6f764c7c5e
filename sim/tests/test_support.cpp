/*
 * Builds Modbus frames and runs the two ends that tests need: a raw byte client on a server, and a
 * child process with captured output. Session starts the server first, because the client learns
 * the pty path or port from Where(), and then frames PDUs for the chosen transport. Waits turn
 * their deadline into a fixed end time on the steady clock, so retries don't extend them. Setup
 * and send errors throw, while a read that runs out of time returns what it has or an empty
 * result.
 */
#include "test_support.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <utility>

// POSIX leaves this declaration to the program; the spawn below hands the child this environment.
extern char** environ;

namespace simtest {
namespace {

// Each entry is the effect of one byte on the CRC, worked out in eight shifts, low bit first. For
// 128 the set bit reaches the bottom after seven shifts and the eighth gives table[128] = 0xA001.
std::array<uint16_t, 256> MakeCrcTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned n = 0; n < 256; ++n) {
        uint16_t value = static_cast<uint16_t>(n);
        for (int k = 0; k < 8; ++k) value = (value & 1) ? static_cast<uint16_t>((value >> 1) ^ 0xA001) : value >> 1;
        table[n] = value;
    }
    return table;
}

// The reason comes from errno, so a call that returns its error number instead must have it stored
// there first, as the spawn does.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

// Never negative, since poll takes a negative timeout as no limit. At 0 poll still checks once, so
// bytes already waiting are seen.
int Remaining(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// High byte first, as Modbus sends its 16-bit fields; the RTU check bytes go the other way round
// and don't use this.
void AppendWord(Bytes& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

}  // namespace

uint16_t TableCrc(const Bytes& data) {
    static const std::array<uint16_t, 256> table = MakeCrcTable();
    uint16_t crc = 0xFFFF;
    // The low byte of the CRC, combined with the data byte, picks the entry, and the high byte
    // moves down.
    for (uint8_t byte : data) crc = static_cast<uint16_t>((crc >> 8) ^ table[(crc ^ byte) & 0xFF]);
    return crc;
}

Bytes RtuFrame(uint8_t address, const Bytes& pdu) {
    Bytes frame{address};
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    // Taken before the check bytes are appended, so it covers address and PDU only. For 1, 3, 0,
    // 0, 0, 2 it is 0x0BC4, sent as 0xC4, 0x0B.
    const uint16_t crc = TableCrc(frame);
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    return frame;
}

Bytes TcpFrame(uint16_t transaction, uint8_t unit, const Bytes& pdu, uint16_t protocol) {
    Bytes frame;
    AppendWord(frame, transaction);
    AppendWord(frame, protocol);
    // The length field counts the unit byte as well as the PDU: a five-byte read request gives 6.
    AppendWord(frame, static_cast<uint16_t>(pdu.size() + 1));
    frame.push_back(unit);
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    return frame;
}

Bytes ReadPdu(uint8_t function, uint16_t first, uint16_t count) {
    Bytes pdu{function};
    AppendWord(pdu, first);
    AppendWord(pdu, count);
    return pdu;
}

Bytes ReadReplyPdu(uint8_t function, const std::vector<uint16_t>& values) {
    // The byte count is a single byte, so it is right for at most 127 values.
    Bytes pdu{function, static_cast<uint8_t>(values.size() * 2)};
    for (uint16_t value : values) AppendWord(pdu, value);
    return pdu;
}

Bytes WriteSinglePdu(uint16_t reg, uint16_t value) {
    Bytes pdu{6};
    AppendWord(pdu, reg);
    AppendWord(pdu, value);
    return pdu;
}

std::string PtyPath(const sim::Server& server) {
    const std::string where = server.Where();
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    if (where.rfind("pty ", 0) != 0) throw std::logic_error("not a pty server: " + where);
    return where.substr(4);
}

uint16_t TcpPort(const sim::Server& server) {
    const std::string where = server.Where();
    const std::string prefix = "tcp 127.0.0.1:";
    if (where.rfind(prefix, 0) != 0) throw std::logic_error("not a tcp server: " + where);
    return static_cast<uint16_t>(std::stoul(where.substr(prefix.size())));
}

bool WaitFor(const std::function<bool()>& condition, milliseconds deadline) {
    const auto until = Clock::now() + deadline;
    for (;;) {
        // Tested before the clock, so the condition runs at least once even with a zero deadline.
        if (condition()) return true;
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(milliseconds(2));
    }
}

RawClient RawClient::OpenPty(const std::string& path) {
    // O_NOCTTY keeps the pty from becoming the test's controlling terminal; O_CLOEXEC keeps it out
    // of child processes.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) Fail("open " + path);
    // The client owns the descriptor before the calls that may throw, so its destructor closes it
    // on failure.
    RawClient client(fd);
    termios modes{};
    if (tcgetattr(fd, &modes) < 0) Fail("tcgetattr");
    // In its default mode the terminal would treat frame bytes as text: 0x03, the read function,
    // is the interrupt character, and 0x0D would arrive as 0x0A.
    cfmakeraw(&modes);
    if (tcsetattr(fd, TCSANOW, &modes) < 0) Fail("tcsetattr");
    return client;
}

RawClient RawClient::ConnectTcp(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) Fail("socket");
    RawClient client(fd);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) Fail("connect");
    return client;
}

// The source is left with -1, so its destructor closes nothing and the descriptor has one owner.
RawClient::RawClient(RawClient&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

RawClient::~RawClient() {
    if (fd_ >= 0) close(fd_);
}

void RawClient::Send(const Bytes& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // write may take only part of the bytes, so the rest is sent from where it stopped.
        const ssize_t n = write(fd_, bytes.data() + sent, bytes.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail("write");
        sent += static_cast<size_t>(n);
    }
}

Bytes RawClient::Receive(size_t count, milliseconds deadline) {
    const auto until = Clock::now() + deadline;
    Bytes received;
    while (received.size() < count) {
        pollfd fds{fd_, POLLIN, 0};
        const int ready = poll(&fds, 1, Remaining(until));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        uint8_t chunk[512];
        // Never reads beyond count, so later bytes stay queued for the next call.
        const size_t want = std::min(sizeof chunk, count - received.size());
        const ssize_t n = read(fd_, chunk, want);
        if (n < 0 && errno == EINTR) continue;
        // End of file and read errors end the wait early without throwing; the caller sees a short
        // result.
        if (n <= 0) break;
        received.insert(received.end(), chunk, chunk + n);
    }
    return received;
}

// Data that arrives before the end is read and thrown away, so use this only once replies have
// been taken.
bool RawClient::SeesEndOfFile(milliseconds deadline) {
    const auto until = Clock::now() + deadline;
    for (;;) {
        pollfd fds{fd_, POLLIN, 0};
        const int ready = poll(&fds, 1, Remaining(until));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        uint8_t chunk[512];
        const ssize_t n = read(fd_, chunk, sizeof chunk);
        // A TCP peer that closes with unread data sends a reset instead of a normal end, and that
        // counts as closed too.
        if (n == 0 || (n < 0 && errno == ECONNRESET)) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

std::string TransportName(Transport transport) { return transport == Transport::kRtu ? "Rtu" : "Tcp"; }

void PrintTo(Transport transport, std::ostream* os) { *os << TransportName(transport); }

Session::Session(Transport transport, sim::Slave& slave) : Session(transport, std::vector<sim::Slave*>{&slave}) {}

Session::Session(Transport transport, const std::vector<sim::Slave*>& slaves) : transport_(transport) {
    if (transport == Transport::kRtu) {
        server_ = sim::Server::StartPty(slaves);
        client_.emplace(RawClient::OpenPty(PtyPath(*server_)));
    } else {
        server_ = sim::Server::StartTcp(slaves);
        client_.emplace(RawClient::ConnectTcp(TcpPort(*server_)));
    }
}

Bytes Session::Request(const Bytes& pdu, uint8_t address) {
    if (transport_ == Transport::kRtu) return RtuFrame(address, pdu);
    // Incremented before use, so the first request carries 0x4101 and Reply(), which reuses the
    // number, matches only the latest request.
    return TcpFrame(++transaction_, address, pdu);
}

Bytes Session::Reply(const Bytes& pdu, uint8_t address) const {
    if (transport_ == Transport::kRtu) return RtuFrame(address, pdu);
    return TcpFrame(transaction_, address, pdu);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    int out[2];
    int err[2];
    // Close-on-exec keeps the pipe ends out of other children; the dup2 copies on 1 and 2 don't
    // inherit the flag and survive the exec.
    if (pipe2(out, O_CLOEXEC) < 0) Fail("pipe");
    if (pipe2(err, O_CLOEXEC) < 0) {
        close(out[0]);
        close(out[1]);
        Fail("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> args;
    // posix_spawn wants a null-terminated array of non-const pointers. They point into argv, which
    // outlives the call.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const int failed = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends, or the pipes would never reach end of file and Finish()
    // would run to its deadline.
    close(out[1]);
    close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
    // A constructor that throws gets no destructor call, so the read ends are closed here. errno
    // is set after that, as close may change it.
    if (failed != 0) {
        close(outFd_);
        close(errFd_);
        errno = failed;
        Fail("posix_spawn " + argv[0]);
    }
}

ChildProcess::~ChildProcess() {
    // status_ is set once Finish() has reaped the child; after that the pid may belong to another
    // process and must not be killed.
    if (!status_) {
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (outFd_ >= 0) close(outFd_);
    if (errFd_ >= 0) close(errFd_);
}

std::optional<std::string> ChildProcess::ReadLine(milliseconds deadline) {
    const auto until = Clock::now() + deadline;
    for (;;) {
        // Lines already buffered are served before any read. out_ is never trimmed, only outRead_
        // advances, so Out() still holds the whole output.
        const size_t newline = out_.find('\n', outRead_);
        if (newline != std::string::npos) {
            std::string line = out_.substr(outRead_, newline - outRead_);
            outRead_ = newline + 1;
            return line;
        }
        if (outFd_ < 0) return std::nullopt;
        pollfd fds{outFd_, POLLIN, 0};
        const int ready = poll(&fds, 1, Remaining(until));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[512];
        const ssize_t n = read(outFd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(outFd_);
            // The next round finds the descriptor gone and returns nothing; a last piece without a
            // newline stays in out_ but is not handed out as a line.
            outFd_ = -1;
            continue;
        }
        out_.append(chunk, static_cast<size_t>(n));
    }
}

void ChildProcess::Signal(int signal) { kill(pid_, signal); }

std::optional<int> ChildProcess::Finish(milliseconds deadline) {
    const auto until = Clock::now() + deadline;
    // Both pipes are drained together, since a child blocked on a full stderr pipe would never
    // finish its stdout.
    while (outFd_ >= 0 || errFd_ >= 0) {
        std::vector<pollfd> fds;
        for (int fd : {outFd_, errFd_}) {
            if (fd >= 0) fds.push_back({fd, POLLIN, 0});
        }
        const int ready = poll(fds.data(), fds.size(), Remaining(until));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        for (const pollfd& p : fds) {
            // Any event leads to a read, not just POLLIN: a closed pipe may report only a hang-up,
            // and the read then returns 0.
            if (p.revents == 0) continue;
            char chunk[512];
            const ssize_t n = read(p.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            int& fd = p.fd == outFd_ ? outFd_ : errFd_;
            std::string& text = p.fd == outFd_ ? out_ : err_;
            if (n <= 0) {
                close(fd);
                fd = -1;
            } else {
                text.append(chunk, static_cast<size_t>(n));
            }
        }
    }
    for (;;) {
        int status = 0;
        // The pipes can close before the process ends, so its exit is polled without blocking to
        // keep the deadline.
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // A child ended by SIGKILL, signal 9, gives 137.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return status_;
        }
        if (done < 0 && errno != EINTR) return std::nullopt;
        if (Clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(milliseconds(5));
    }
}

// The result contains a slash, which suits ChildProcess: its spawn takes a path and doesn't search
// PATH.
std::string ProgramPath(const std::string& name) { return std::string(TAVERIC_BIN_DIR) + "/" + name; }

}  // namespace simtest
