/*
 * Plays a Modbus RTU slave on the master end of a pseudo-terminal. A thread running Serve gathers
 * bytes into pending_, cuts them into requests, decides whether and how late to reply, builds the
 * reply with the faults then due, and writes it. Tests steer it from their own thread through
 * setters that change state under mutex_, which Serve holds for decisions and log entries but not
 * while it sleeps or writes, so a fault can be ordered during a pause. Faults ordered for the next
 * answer are used up as they are applied.
 */
#include "played_instrument.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "crc/crc16_modbus.h"

namespace comm_test {

namespace {

// Requests are cut from the stream by this length alone, so one of another length would put those
// after it out of step.
constexpr size_t kRequestSize = 8;  // every request here is a read: address, function, first, count, CRC

std::string Hex(const Bytes& bytes) {
    std::string text;
    for (const uint8_t b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", b);
        text += hex;
    }
    return text;
}

}  // namespace

// The CRC goes low byte first, as Modbus RTU sends it, unlike the high-byte-first addresses,
// counts and register values.
Bytes Framed(Bytes frame) {
    const uint16_t crc = crc::Crc16Modbus(frame.data(), frame.size());
    frame.push_back(uint8_t(crc & 0xFF));
    frame.push_back(uint8_t(crc >> 8));
    return frame;
}

Bytes ReadFrom(uint8_t function, uint16_t first, uint16_t count, uint8_t address) {
    return {address, function, uint8_t(first >> 8), uint8_t(first), uint8_t(count >> 8), uint8_t(count)};
}

// Bits are packed eight to a byte, rounded up: 10 bits give a byte count of 2 and two bytes of FF.
// Registers take two bytes each: two from 10 give 04 00 0A 00 0B after address and function.
Bytes RegistersFor(const Bytes& read) {
    const int count = read[4] << 8 | read[5];
    if (read[1] == 1 || read[1] == 2) {
        Bytes reply = {read[0], read[1], uint8_t((count + 7) / 8)};
        reply.resize(3 + reply[2], 0xFF);
        return reply;
    }
    const int first = read[2] << 8 | read[3];
    Bytes reply = {read[0], read[1], uint8_t(2 * count)};
    for (int r = first; r < first + count; ++r) {
        reply.push_back(uint8_t(r >> 8));
        reply.push_back(uint8_t(r));
    }
    return reply;
}

PlayedInstrument::PlayedInstrument(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("no pty");
    // Read drains the terminal until nothing is left; on a blocking descriptor its last read would
    // hang the thread.
    fcntl(master_, F_SETFL, O_NONBLOCK);
    thread_ = std::thread([this] { Serve(); });
}

PlayedInstrument::~PlayedInstrument() {
    // The thread uses master_, so it must have ended before the descriptors close. Its waits are
    // short or watch stop_, which keeps the join brief. Holding slave_ open until then spares the
    // master a hang-up when the link closes its own end.
    stop_ = true;
    thread_.join();
    close(slave_);
    close(master_);
}

CModbusR::_tagCommParam PlayedInstrument::Param() const {
    CModbusR::_tagCommParam param{};
    param.Addr = 1;
    param.Type = 0;
    param.Baudrate = 115200;
    param.CommSleep = 1;
    std::snprintf(param.COM, sizeof param.COM, "%s", ttyname(slave_));
    return param;
}

// kNone (256) lies outside the range of an address byte, so it matches no request, while 0 matches
// all.
void PlayedInstrument::SetSilent(bool silent, uint8_t address) { silentAt_ = silent ? address : kNone; }

void PlayedInstrument::SetFrameLateness(std::vector<int> lateMs) {
    const std::lock_guard lock(mutex_);
    behaviour_.lateMs = std::move(lateMs);
    // Counting starts afresh, so a frame asked before gets the first entry of the new list at its
    // next try.
    tries_.clear();
}

void PlayedInstrument::LoseNext(int count) {
    const std::lock_guard lock(mutex_);
    lose_ += count;
}

void PlayedInstrument::LateNext(int ms) {
    const std::lock_guard lock(mutex_);
    behaviour_.busyLateMs.push_back(ms);
}

void PlayedInstrument::CutNext(size_t bytes) {
    const std::lock_guard lock(mutex_);
    cut_ = bytes;
}

void PlayedInstrument::ShortNext() {
    const std::lock_guard lock(mutex_);
    short_ = true;
}

void PlayedInstrument::Noise(uint8_t byte) {
    Write({byte});
    const std::lock_guard lock(mutex_);
    Note("noise", {byte});
}

void PlayedInstrument::ClearFaults() {
    const std::lock_guard lock(mutex_);
    lose_ = 0;
    cut_ = 0;
    short_ = false;
    // Skips the busy delays not yet taken, including those given at construction; frame lateness
    // stays in force.
    busyTaken_ = behaviour_.busyLateMs.size();
}

std::vector<Bytes> PlayedInstrument::Requests() {
    const std::lock_guard lock(mutex_);
    return requests_;
}

bool PlayedInstrument::OthersDue() {
    const std::lock_guard lock(mutex_);
    return othersSaid_ < behaviour_.othersOwed.size();
}

std::chrono::steady_clock::time_point PlayedInstrument::LastOthersAnswer() {
    const std::lock_guard lock(mutex_);
    return lastOthersAnswer_;
}

// Work counts at every stage: bytes still in the terminal, bytes in pending_ (even part of a
// request), and a request taken but not finished.
bool PlayedInstrument::Idle() {
    int unread = 0;
    ioctl(master_, FIONREAD, &unread);
    const std::lock_guard lock(mutex_);
    return !busy_ && pending_.empty() && unread == 0;
}

std::string PlayedInstrument::Log() {
    const std::lock_guard lock(mutex_);
    return log_;
}

// The result tells whether to go on serving, not whether bytes came.
bool PlayedInstrument::Read(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) < 0) return !stop_;
    uint8_t some[256];
    for (ssize_t n; (n = read(master_, some, sizeof some)) > 0;) {
        const std::lock_guard lock(mutex_);
        pending_.insert(pending_.end(), some, some + n);
    }
    return !stop_;
}

bool PlayedInstrument::Sleep(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (!stop_ && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !stop_;
}

void PlayedInstrument::Write(const Bytes& bytes) { (void)!write(master_, bytes.data(), bytes.size()); }

// The caller holds mutex_, since log_ is shared with the tests.
void PlayedInstrument::Note(const std::string& what, const Bytes& bytes) {
    char head[32];
    std::snprintf(
        head, sizeof head, "%8lld ",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count()));
    log_ += head + what + " " + Hex(bytes) + "\n";
}

bool PlayedInstrument::Unanswered(const Bytes& request) {
    const int at = silentAt_;
    if (at == 0 || at == request[0]) return true;
    // Only answered requests raise answered_, so once it equals the limit it stays there and the
    // silence lasts.
    if (answered_ == behaviour_.answersBeforeSilence || behaviour_.ignored.count(request[1]) != 0) return true;
    // Reached only by requests that would otherwise be answered, so silence and ignored functions
    // use up none of the ordered losses.
    if (lose_ == 0) return false;
    --lose_;
    return true;
}

int PlayedInstrument::LatenessOf(const Bytes& request) {
    // The try is counted even when a busy delay overrides its lateness: with lateMs {300, 50} and
    // one busy delay of 900, a frame's first try waits 900 and its second 50.
    const int nth = tries_[request]++;
    int lateMs = nth < int(behaviour_.lateMs.size()) ? behaviour_.lateMs[size_t(nth)] : 0;
    if (busyTaken_ < behaviour_.busyLateMs.size()) lateMs = behaviour_.busyLateMs[busyTaken_++];
    return lateMs;
}

Bytes PlayedInstrument::AnswerTo(const Bytes& request) {
    const auto other = behaviour_.answers.find(request);
    Bytes answer = other != behaviour_.answers.end() ? other->second : RegistersFor(request);
    constexpr uint8_t kNoSuchAddress = 0x02;
    const int first = request[2] << 8 | request[3], count = request[4] << 8 | request[5];
    // The whole range must be served: with servesFrom 100 and serves 10, five items from 105 pass
    // and six are refused. A refusal also replaces an answer set in the behaviour.
    if (request[1] >= 1 && request[1] <= 4 &&
        (first < behaviour_.servesFrom || first + count > behaviour_.servesFrom + behaviour_.serves))
        answer = {request[0], uint8_t(request[1] | 0x80), kNoSuchAddress};
    bool shortened = std::exchange(short_, false);
    // The first such answer is whole and the second short. One already shortened by ShortNext does
    // not use up a turn.
    if (request[1] == behaviour_.everyOtherShort) shortened = shortened || std::exchange(shortNext_, !shortNext_);
    // Exception replies are three bytes long and have no data to lose. The CRC is added
    // afterwards, so a shortened frame still passes its check, whereas a cut one loses its tail.
    if (shortened && answer.size() > 3) {
        answer.pop_back();
        --answer[2];
    }
    answer = Framed(answer);
    if (const size_t cut = std::exchange(cut_, 0); cut > 0 && cut < answer.size()) answer.resize(cut);
    return answer;
}

void PlayedInstrument::Serve() {
    bool first = true;
    while (Read(10)) {
        for (;;) {
            Bytes request;
            int lateMs = 0;
            {
                const std::lock_guard lock(mutex_);
                if (pending_.size() < kRequestSize) break;
                request.assign(pending_.begin(), pending_.begin() + kRequestSize - 2);
                pending_.erase(pending_.begin(), pending_.begin() + kRequestSize);
                requests_.push_back(request);
                if (Unanswered(request)) {
                    Note("unanswered", request);
                    continue;
                }
                lateMs = LatenessOf(request);
                // Set under the same lock that takes the request from pending_, so Idle cannot
                // find it in neither place.
                busy_ = true;
            }
            ++answered_;
            if (first) {
                for (const auto& [pauseMs, answer] : behaviour_.othersOwed) {
                    if (!Sleep(pauseMs)) return;
                    Write(Framed(answer));
                    const std::lock_guard lock(mutex_);
                    Note("another program's", answer);
                    lastOthersAnswer_ = Clock::now();
                    ++othersSaid_;
                }
            }
            if (!Sleep(lateMs)) return;
            if (lateMs > 0 && behaviour_.losesWhileBusy) {
                // Drops whatever gathered during the pause; these requests appear neither in
                // Requests() nor in the log.
                Read(0);
                const std::lock_guard lock(mutex_);
                pending_.clear();
            }
            Bytes answer;
            {
                const std::lock_guard lock(mutex_);
                answer = AnswerTo(request);
                if (first && behaviour_.firstAnswerCutAfter > 0 && behaviour_.firstAnswerCutAfter < answer.size())
                    answer.resize(behaviour_.firstAnswerCutAfter);
                Note("answer " + std::to_string(lateMs) + " ms late to " + Hex(request) + ":", answer);
            }
            Write(answer);
            if (first && behaviour_.firstAnswerCutAfter > 0) {
                // A reset: what is asked meanwhile is lost.
                if (!Sleep(behaviour_.silentAfterCutMs)) return;
                Read(0);
                const std::lock_guard lock(mutex_);
                pending_.clear();
            }
            first = false;
            // Cleared last, so Idle holds off until the answer is written and any silence after a
            // cut is over.
            busy_ = false;
        }
    }
}

}  // namespace comm_test
