// How a serial line comes back in step, against an instrument the test plays
// on a pseudo-terminal: it answers its requests in order, each at most once,
// the first tries of each request late as a case says, or loses those that
// come while it is busy. A late answer is never another request's data; the
// link waits for the answer that tells itself apart while the instrument is
// still answering, and a try that will never be answered stands in no later
// request's way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "crc/crc16_modbus.h"
#include "link_traffic.h"
#include "modbus_r.h"
#include "request/request.h"

namespace {

using Bytes = std::vector<uint8_t>;
using StepEnd = CModbusR::StepEnd;
using request::Failure;
using request::ReplyRule;

constexpr int kWaitMs = 100;
constexpr size_t kRequestSize = 8;  // every request here is a read: address, function, first, count, CRC

Bytes Framed(Bytes frame) {
    const uint16_t crc = crc::Crc16Modbus(frame.data(), frame.size());
    frame.push_back(uint8_t(crc & 0xFF));
    frame.push_back(uint8_t(crc >> 8));
    return frame;
}

Bytes ReadFrom(uint8_t function, uint16_t first, uint16_t count) {
    return {0x01, function, uint8_t(first >> 8), uint8_t(first), uint8_t(count >> 8), uint8_t(count)};
}

// The answer to a read (without CRC): registers holding their own numbers,
// in the form of function 3 whatever the function.
Bytes RegistersFor(const Bytes& read) {
    const int first = read[2] << 8 | read[3], count = read[4] << 8 | read[5];
    Bytes reply = {read[0], read[1], uint8_t(2 * count)};
    for (int r = first; r < first + count; ++r) {
        reply.push_back(uint8_t(r >> 8));
        reply.push_back(uint8_t(r));
    }
    return reply;
}

// A pseudo-terminal whose other end an instrument the test plays holds, on a
// thread. It takes the requests one at a time: a late answer is written
// after its pause, and only then is the next request taken (one the
// instrument loses while busy is read and dropped meanwhile).
class PlayedInstrument {
public:
    struct Behaviour {
        // How late (ms) the n-th try of each frame is answered; tries past
        // the list at once.
        std::vector<int> lateMs;
        bool losesWhileBusy = false;
        // Answers another program's requests still owed, said before the
        // answer to the first request, each after its pause (ms).
        std::vector<std::pair<int, Bytes>> othersOwed;
        // Frames answered otherwise than with their registers.
        std::map<Bytes, Bytes> answers;
        // Falls silent for good after so many answers (-1: never).
        int answersBeforeSilence = -1;
    };

    explicit PlayedInstrument(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("no pty");
        fcntl(master_, F_SETFL, O_NONBLOCK);
        thread_ = std::thread([this] { Serve(); });
    }
    ~PlayedInstrument() {
        stop_ = true;
        thread_.join();
        close(slave_);
        close(master_);
    }
    CModbusR::_tagCommParam Param() const {
        CModbusR::_tagCommParam param{};
        param.Addr = 1;
        param.Type = 0;
        param.Baudrate = 115200;
        param.CommSleep = 1;
        std::snprintf(param.COM, sizeof param.COM, "%s", ttyname(slave_));
        return param;
    }
    // While silent, requests are read and answered with nothing.
    void SetSilent(bool silent) { silent_ = silent; }
    // The requests it took (address, function, data).
    std::vector<Bytes> Requests() {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // Waits up to `ms`, reading what comes; false once stopped.
    bool Read(int ms) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, ms) < 0) return !stop_;
        uint8_t some[256];
        for (ssize_t n; (n = read(master_, some, sizeof some)) > 0;) pending_.insert(pending_.end(), some, some + n);
        return !stop_;
    }
    bool Sleep(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stop_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !stop_;
    }
    void Write(const Bytes& frame) { (void)!write(master_, Framed(frame).data(), frame.size() + 2); }
    void Serve() {
        bool first = true;
        while (Read(10)) {
            while (pending_.size() >= kRequestSize) {
                const Bytes request(pending_.begin(), pending_.begin() + kRequestSize - 2);
                pending_.erase(pending_.begin(), pending_.begin() + kRequestSize);
                {
                    const std::lock_guard lock(mutex_);
                    requests_.push_back(request);
                }
                if (silent_ || answered_ == behaviour_.answersBeforeSilence) continue;
                ++answered_;
                if (first)
                    for (const auto& [pauseMs, answer] : behaviour_.othersOwed)
                        if (Sleep(pauseMs)) Write(answer);
                first = false;
                const int nth = tries_[request]++;
                const int lateMs = nth < int(behaviour_.lateMs.size()) ? behaviour_.lateMs[size_t(nth)] : 0;
                if (!Sleep(lateMs)) return;
                if (lateMs > 0 && behaviour_.losesWhileBusy) {
                    Read(0);
                    pending_.clear();
                }
                const auto other = behaviour_.answers.find(request);
                Write(other != behaviour_.answers.end() ? other->second : RegistersFor(request));
            }
        }
    }

    Behaviour behaviour_;
    int master_ = -1, slave_ = -1;
    std::atomic<bool> stop_{false}, silent_{false};
    Bytes pending_;
    int answered_ = 0;
    std::map<Bytes, int> tries_;
    std::mutex mutex_;
    std::vector<Bytes> requests_;
    std::thread thread_;
};

// The frames the link reports as received, and what it made of each.
class ReceivedFrames final : public wirelink::TrafficObserver {
public:
    void OnFrame(const wirelink::TrafficFrame& frame) override {
        if (frame.direction != wirelink::TrafficDirection::kReceived || frame.size == 0) return;
        const std::lock_guard lock(mutex_);
        frames_.push_back({Bytes(frame.bytes, frame.bytes + frame.size), frame.result});
    }
    std::vector<std::pair<Bytes, int>> Frames() {
        const std::lock_guard lock(mutex_);
        return frames_;
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<Bytes, int>> frames_;
};

// A read through the request layer (three tries): its registers, or nothing
// and why.
struct Read {
    Bytes registers;
    Failure::Kind why;
};
Read ReadOf(CModbusR& link, const Bytes& frame) {
    uint8_t reply[request::kReplyBufferSize];
    Failure failure;
    const int count = frame[4] << 8 | frame[5];
    const int got = request::Request(&link, frame.data(), int(frame.size()), reply, sizeof reply,
                                     {ReplyRule::kByteCount, 2 * count}, {.failure = &failure});
    return {Bytes(reply, reply + got), failure.kind};
}

struct Opened {
    explicit Opened(PlayedInstrument& instrument) {
        const CModbusR::_tagCommParam param = instrument.Param();
        if (link.OpenModbusR(&param) != CModbusR::kOpened) throw std::runtime_error("cannot open the pty");
        link.SetReplyTimeout(kWaitMs);
    }
    CModbusR link;
};

// A named request of the own protocol 0x64, and the blocks it reads.
const Bytes kNamed = ReadFrom(0x64, 0, 1);
void Name(CModbusR& link) {
    request::NameInStepRequest(&link, kNamed.data(), int(kNamed.size()), {ReplyRule::kByteCount, 2});
}

}  // namespace

// The first tries of every request (also of those that bring the line in
// step) answered later than the wait, the later ones at once, in order or
// lost while the instrument is busy: five blocks, of the standard protocol or
// an own one, each read whole and its own, and the transfer's check in step
// once its answer came behind the late ones.
TEST(SerialLineInStep, FirstTriesAnsweredLateCostNoBlockAndNoneIsAnothers) {
    const struct {
        const char* name;
        std::vector<int> lateMs;
        bool losesWhileBusy;
    } cases[] = {
        {"first try late", {150}, false},
        {"first two tries late", {130, 160}, false},
        {"first try late, tries lost while busy", {150}, true},
        {"first two tries late, tries lost while busy", {130, 160}, true},
    };
    for (const auto& c : cases) {
        for (const uint8_t function : {0x03, 0x64}) {
            SCOPED_TRACE(testing::Message() << c.name << ", function " << int(function));
            PlayedInstrument instrument({.lateMs = c.lateMs, .losesWhileBusy = c.losesWhileBusy});
            Opened opened(instrument);
            if (function == 0x64) Name(opened.link);
            request::InStepWatch watch(&opened.link);
            for (uint16_t block = 0; block < 5; ++block) {
                const Bytes frame = ReadFrom(function, uint16_t(100 * block), 10);
                const Read read = ReadOf(opened.link, frame);
                EXPECT_EQ(read.why, Failure::kNone) << "block " << block;
                if (read.why == Failure::kNone) EXPECT_EQ(read.registers, RegistersFor(frame)) << "block " << block;
            }
            EXPECT_EQ(watch.Confirm(), Failure::kNone);
        }
    }
}

// An instrument silent while one read of a single register was tried twelve
// times, then answering at once: the first read of another register, of the
// standard protocol or an own one with no request named, is its own at once;
// no lost try takes its answer.
TEST(SerialLineInStep, LostTriesTakeNoLaterAnswer) {
    for (const uint8_t function : {0x03, 0x64}) {
        SCOPED_TRACE(testing::Message() << "function " << int(function));
        PlayedInstrument instrument({});
        Opened opened(instrument);
        const Bytes lost = ReadFrom(function, 0, 1), next = ReadFrom(function, 7, 1);
        ASSERT_EQ(ReadOf(opened.link, lost).why, Failure::kNone);
        instrument.SetSilent(true);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadOf(opened.link, lost).why, Failure::kNoReply);
        instrument.SetSilent(false);
        const Read read = ReadOf(opened.link, next);
        EXPECT_EQ(read.why, Failure::kNone);
        EXPECT_EQ(read.registers, RegistersFor(next));
        EXPECT_EQ(ReadOf(opened.link, lost).registers, RegistersFor(lost));
    }
}

// A line no link of this program has held, where another program's requests
// still have two or three answers due (late by one to five waits): the first
// read, and the first transfer, take only their own answers, after one short
// exchange; the others' are passed over and counted as theirs.
TEST(SerialLineInStep, AnotherProgramsAnswersOnAFreshLineArePassedOver) {
    const Bytes frame = ReadFrom(3, 100, 10);
    Bytes othersAnswer = RegistersFor(frame);
    for (size_t i = 3; i < othersAnswer.size(); ++i) othersAnswer[i] = 0xEE;  // values of another time
    const struct {
        const char* name;
        std::vector<std::pair<int, Bytes>> othersOwed;
    } cases[] = {
        {"two, a wait late", {{kWaitMs, othersAnswer}, {0, othersAnswer}}},
        {"three, up to four waits late, the longest gap between them two waits",
         {{3 * kWaitMs / 2, othersAnswer}, {6 * kWaitMs / 5, othersAnswer}, {2 * kWaitMs, othersAnswer}}},
        {"one, five waits late", {{5 * kWaitMs, othersAnswer}}},
    };
    for (const auto& c : cases) {
        for (const bool transfer : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (transfer ? ", a transfer" : ", a read"));
            PlayedInstrument instrument({.othersOwed = c.othersOwed});
            Opened opened(instrument);
            auto watchLine = std::make_shared<ReceivedFrames>();
            CModbusR::SetTrafficObserver(watchLine);
            std::optional<request::InStepWatch> watch;
            if (transfer) watch.emplace(&opened.link);
            const Read read = ReadOf(opened.link, frame);
            EXPECT_EQ(read.why, Failure::kNone);
            EXPECT_EQ(read.registers, RegistersFor(frame)) << "never the other program's answer";
            if (watch) EXPECT_EQ(watch->Confirm(), Failure::kNone);
            CModbusR::SetTrafficObserver(nullptr);
            EXPECT_EQ(opened.link.ForeignAnswers(), c.othersOwed.size());
            EXPECT_EQ(opened.link.StrayAnswers(), 0u);
            int shownAsNobodys = 0;
            for (const auto& [bytes, result] : watchLine->Frames())
                shownAsNobodys += bytes == Framed(othersAnswer) && result == 0 ? 1 : 0;
            EXPECT_EQ(shownAsNobodys, int(c.othersOwed.size())) << "the monitor shows them taken by no request";
            const std::vector<Bytes> requests = instrument.Requests();
            ASSERT_FALSE(requests.empty());
            EXPECT_NE(requests.front(), frame) << "a short exchange first";
        }
    }
}

// A line nobody here held, whose instrument falls silent right after it
// answered the short exchange and the request: one more request could not
// confirm that answer as the request's own rather than another program's, so
// it is dropped, and the request fails as one that met a line out of step,
// not as a reply that answers nothing.
TEST(SerialLineInStep, AnUnconfirmedFirstAnswerIsDroppedAsOutOfStep) {
    PlayedInstrument instrument({.answersBeforeSilence = 2});
    Opened opened(instrument);
    opened.link.SetTryLimits({.tries = 1});
    const Read read = ReadOf(opened.link, ReadFrom(3, 100, 10));
    EXPECT_EQ(read.why, Failure::kOutOfStep);
    EXPECT_TRUE(read.registers.empty());
    EXPECT_EQ(instrument.Requests().size(), 3u) << "the short exchange, the request, the unanswered confirmation";
}

// The request a module named, answered in another length than it stated (a
// firmware of another form): taken by its function where no owed answer could
// be it. On a line where another program's answers may be due, such an answer
// could be one of theirs: the first transfer fails once, saying so, and the
// next goes.
TEST(SerialLineInStep, ANamedRequestAnsweredInAnotherLength) {
    const Bytes variant = RegistersFor(ReadFrom(0x64, 0, 2));
    const Bytes block = ReadFrom(0x64, 200, 10);
    {
        SCOPED_TRACE("a line this program holds");
        PlayedInstrument instrument({.answers = {{kNamed, variant}}});
        Opened opened(instrument);
        ASSERT_EQ(ReadOf(opened.link, ReadFrom(3, 0, 1)).why, Failure::kNone);  // the line in step
        Name(opened.link);
        request::InStepWatch watch(&opened.link);
        EXPECT_EQ(ReadOf(opened.link, block).registers, RegistersFor(block));
        EXPECT_EQ(watch.Confirm(), Failure::kNone);
    }
    {
        SCOPED_TRACE("a line nobody here held");
        PlayedInstrument instrument({.answers = {{kNamed, variant}}});
        Opened opened(instrument);
        Name(opened.link);
        {
            request::InStepWatch watch(&opened.link);
            EXPECT_EQ(ReadOf(opened.link, block).why, Failure::kUnexpectedAnswer);
        }
        request::InStepWatch watch(&opened.link);
        EXPECT_EQ(ReadOf(opened.link, block).registers, RegistersFor(block));
        EXPECT_EQ(watch.Confirm(), Failure::kNone);
    }
}

// A stop from another thread ends the wait for the line to come back in step
// at once, however long the reply wait.
TEST(SerialLineInStep, AStopEndsTheWaitForTheLineToComeInStep) {
    PlayedInstrument instrument({});
    Opened opened(instrument);
    const Bytes first = ReadFrom(3, 0, 10), next = ReadFrom(3, 100, 10);
    ASSERT_EQ(ReadOf(opened.link, first).why, Failure::kNone);
    instrument.SetSilent(true);
    opened.link.SetReplyTimeout(30000);
    ASSERT_EQ(opened.link.WriteComm(first.data(), int(first.size())), 8);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        opened.link.AbandonWaits();
    });
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(opened.link.WriteComm(next.data(), int(next.size())), -1);
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
    EXPECT_EQ(opened.link.LastStepEnd(), StepEnd::kFailed) << "stopped, not out of step";
}
