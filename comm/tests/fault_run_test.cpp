// A randomized run of faults on a serial line: the link against instruments
// played on a pseudo-terminal (one or two a line; the standard protocol, or
// one of their own with or without a request named to bring the line in
// step), polled as the acquisition asks or read as a transfer does. Before
// each request a fault may be drawn: an address or the whole line silent for
// a while, requests lost, an answer late by up to five waits (in order), an
// answer cut short, a byte of noise, a malformed answer, a Cancel; and a line
// may start with another program's answers due. Checked at every request:
//   1. nothing is returned as done that the instrument did not answer to it;
//   2. once the faults stop and the instrument answered what it was still
//      working through, every address's next request is done within two waits;
//   3. no request fails with nothing sent;
//   4. no request takes longer than its tries' waits, plus a wait for each
//      frame that arrived meanwhile (an answer still arriving waits again).
// A failure prints its seed and the line's traffic. TAVERIC_FAULT_SEED=n runs
// seed n alone; TAVERIC_FAULT_SECONDS=s runs drawn seeds for s seconds; both
// print the figures of what they ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "link_traffic.h"
#include "modbus_r.h"
#include "played_instrument.h"
#include "request/request.h"
#include "wire_log.h"

namespace {

using comm_test::Bytes;
using comm_test::PlayedInstrument;
using comm_test::ReadFrom;
using comm_test::RegistersFor;
using request::Failure;
using Clock = std::chrono::steady_clock;

constexpr int kWaitMs = 150;
// What a request's time may hold besides its waits: the work of its
// exchanges, and a thread woken a little late.
constexpr int kSlackMs = 150;
constexpr int kTries = 3;
constexpr uint8_t kOwnFunction = 0x64;
// The first register the run's requests read.
constexpr uint16_t kFirstAsked = 7;

enum class Protocol { kStandard, kOwn, kOwnNamed };

// How one seed's line is set up.
struct Setup {
    Protocol protocol;
    int instruments;
    bool polls;  // asked as the acquisition asks: a silence ends a request
    std::string Text() const {
        static const char* const kProtocols[] = {"standard protocol", "own protocol", "own protocol, a read named"};
        return std::string(kProtocols[int(protocol)]) + ", " + std::to_string(instruments) + " instrument(s), " +
               (polls ? "polls" : "transfers");
    }
};
constexpr int kSetups = 12;
Setup SetupOf(int index) { return {Protocol(index % 3), 1 + index / 3 % 2, index / 6 % 2 == 1}; }

enum class Fault { kNone, kSilentAddress, kSilentLine, kLost, kLate, kCut, kNoise, kMalformed, kCancel, kCount };
const char* const kFaultNames[] = {"none", "address silent", "line silent", "requests lost", "answer late",
                                   "cut",  "noise",          "malformed",   "cancel"};

std::string FailureName(Failure::Kind kind) {
    static const char* const kNames[] = {"none",      "link closed", "not sent",  "no reply",
                                         "malformed", "exception",   "cancelled", "wrong echo",
                                         "invalid",   "out of step", "late"};
    return kNames[kind];
}

// What a run counted.
struct Figures {
    uint64_t seeds = 0, requests = 0, done = 0, sent = 0;
    std::map<std::string, uint64_t> faults, failures;
    int longestMs = 0;
    void Add(const Figures& other) {
        seeds += other.seeds;
        requests += other.requests;
        done += other.done;
        sent += other.sent;
        for (const auto& [name, count] : other.faults) faults[name] += count;
        for (const auto& [name, count] : other.failures) failures[name] += count;
        longestMs = std::max(longestMs, other.longestMs);
    }
    std::string Text() const {
        std::string text = std::to_string(seeds) + " seeds, " + std::to_string(requests) + " requests (" +
                           std::to_string(done) + " done, " + std::to_string(sent) + " frames sent), longest " +
                           std::to_string(longestMs) + " ms\nfaults:";
        for (const auto& [name, count] : faults) text += " " + name + " " + std::to_string(count) + ";";
        text += "\nfailures:";
        for (const auto& [name, count] : failures) text += " " + name + " " + std::to_string(count) + ";";
        return text + "\n";
    }
};

// The traffic of the run's link: counted, and kept for the text of a failure.
class Watch final : public wirelink::TrafficObserver {
public:
    void OnFrame(const wirelink::TrafficFrame& frame) override {
        if (frame.direction == wirelink::TrafficDirection::kSent)
            ++sent;
        else if (frame.size > 0)
            ++received;
        log.OnFrame(frame);
    }
    std::atomic<int> sent{0}, received{0};
    comm_test::WireLog log;
};

// How much later than asked a thread of this process woke, summed over a
// span: a machine that stalls the process stalls the link's waits as much,
// and no check of the link's times counts that against it.
class StallProbe {
public:
    StallProbe()
        : thread_([this] {
              constexpr auto kNap = std::chrono::milliseconds(5);
              while (!stop_) {
                  const auto before = Clock::now();
                  std::this_thread::sleep_for(kNap);
                  const auto late = Clock::now() - before - kNap;
                  if (late > std::chrono::milliseconds(2)) {
                      const std::lock_guard lock(mutex_);
                      stalls_.push_back({Clock::now(), late});
                  }
              }
          }) {}
    ~StallProbe() {
        stop_ = true;
        thread_.join();
    }
    int MsSince(Clock::time_point since) {
        const std::lock_guard lock(mutex_);
        Clock::duration total{};
        for (const auto& [at, late] : stalls_)
            if (at >= since) total += late;
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(total).count());
    }

private:
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::pair<Clock::time_point, Clock::duration>> stalls_;
    std::thread thread_;
};

// One seed's run: its line, its instruments, its faults.
class Run {
public:
    Run(uint64_t seed, int setupIndex)
        : seed_(seed), random_(seed), setup_(SetupOf(setupIndex)), instrument_(Behaviour()) {
        const CModbusR::_tagCommParam param = instrument_.Param();
        if (link_.OpenModbusR(&param) != CModbusR::kOpened) throw std::runtime_error("cannot open the pty");
        link_.SetReplyTimeout(kWaitMs);
        if (setup_.polls) link_.SetTryLimits({.tries = kTries, .silenceEnds = true});
        if (setup_.protocol == Protocol::kOwnNamed)
            for (uint8_t address = 1; address <= setup_.instruments; ++address) {
                const Bytes named = ReadFrom(kOwnFunction, 0, 1, address);
                request::NameInStepRequest(&link_, named.data(), int(named.size()),
                                           {request::ReplyRule::kByteCount, 2});
            }
        CModbusR::SetTrafficObserver(watch_);
    }
    ~Run() { CModbusR::SetTrafficObserver(nullptr); }

    // Episodes of faulty requests, each followed by a quiet one per address;
    // false, the failure told, at the first check that fails.
    bool Go(int episodes, int requestsEach) {
        for (int e = 0; e < episodes; ++e) {
            for (int r = 0; r < requestsEach; ++r)
                if (!FaultyRequest()) return false;
            if (!Quiet()) return false;
        }
        return true;
    }
    const Figures& Counted() const { return figures_; }

private:
    // A line may start with another program's answers due, one to five waits
    // late; its instruments may refuse the reads of registers before those
    // they are asked.
    PlayedInstrument::Behaviour Behaviour() {
        PlayedInstrument::Behaviour behaviour;
        if (Chance(2)) {
            behaviour.servesFrom = kFirstAsked;
            ++figures_.faults["reads before refused"];
        }
        if (Chance(2)) {
            const int count = Pick(1, 3);
            for (int i = 0; i < count; ++i) {
                // Its reads' answers, or exception replies, which look alike for every read.
                Bytes answer = RegistersFor(ReadFrom(3, uint16_t(Pick(0, 500)), uint16_t(Pick(1, 10))));
                std::fill(answer.begin() + 3, answer.end(), 0xEE);
                if (Chance(3)) answer = {1, 0x83, 0x02};
                behaviour.othersOwed.push_back({Pick(0, 5 * kWaitMs), answer});
            }
            figures_.faults["another program's answers"] += uint64_t(count);
        }
        return behaviour;
    }
    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    bool Chance(int oneIn) { return Pick(1, oneIn) == 1; }

    // A read of one of the forms the line's requests take: frames of one
    // form, that an owed answer of another could be taken for, and others.
    Bytes Frame(uint8_t address) {
        const uint8_t function = setup_.protocol == Protocol::kStandard ? (Chance(4) ? 4 : 3) : kOwnFunction;
        switch (Pick(0, 4)) {
            case 0: return ReadFrom(function, kFirstAsked, 1, address);
            case 1: return ReadFrom(function, 20, 4, address);
            default: return ReadFrom(function, uint16_t(100 * Pick(1, 3)), 10, address);
        }
    }
    uint8_t Address() { return uint8_t(Pick(1, setup_.instruments)); }

    struct Outcome {
        Bytes reply;
        Failure failure;
        int sent, received, ms;
        int stalledMs;  // how much the machine stalled the process meanwhile
    };
    Outcome Ask(const Bytes& frame) {
        const int sent = watch_->sent, received = watch_->received;
        uint8_t reply[request::kReplyBufferSize];
        Failure failure;
        const int count = frame[4] << 8 | frame[5];
        const auto began = Clock::now();
        const int got = request::Request(&link_, frame.data(), int(frame.size()), reply, sizeof reply,
                                         {request::ReplyRule::kByteCount, 2 * count}, {.failure = &failure});
        const int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began).count());
        Outcome outcome{Bytes(reply, reply + got),   failure, watch_->sent - sent,
                        watch_->received - received, ms,      probe_.MsSince(began)};
        ++figures_.requests;
        figures_.sent += uint64_t(outcome.sent);
        figures_.longestMs = std::max(figures_.longestMs, ms);
        if (got > 0)
            ++figures_.done;
        else
            ++figures_.failures[FailureName(failure.kind)];
        return outcome;
    }

    // Checks 1, 3 and 4 of a request.
    bool Checked(const Bytes& frame, const Outcome& o) {
        const int bound = kTries * kWaitMs + o.received * kWaitMs + kSlackMs + o.stalledMs;
        if (!o.reply.empty() && o.reply != RegistersFor(frame))
            return Fail("a reply that is not the instrument's answer to the request was taken as done");
        if (o.reply.empty() && o.sent == 0 && o.failure.kind != Failure::kCancelled)
            return Fail("the request failed (" + FailureName(o.failure.kind) + ") with nothing sent");
        if (o.ms > bound)
            return Fail("the request took " + std::to_string(o.ms) + " ms, more than its bound of " +
                        std::to_string(bound) + " ms (" + std::to_string(o.received) + " frames arrived, the process " +
                        "stalled " + std::to_string(o.stalledMs) + " ms)");
        return true;
    }

    bool FaultyRequest() {
        const uint8_t address = Address();
        const Bytes frame = Frame(address);
        const Fault fault = Chance(2) ? Fault::kNone : Fault(Pick(1, int(Fault::kCount) - 1));
        std::thread disturbance;
        switch (fault) {
            case Fault::kNone: break;
            case Fault::kSilentAddress:
                instrument_.SetSilent(true, Address());
                silentFor_ = Pick(1, 6);
                break;
            case Fault::kSilentLine:
                instrument_.SetSilent(true);
                silentFor_ = Pick(1, 4);
                break;
            case Fault::kLost: instrument_.LoseNext(Pick(1, 2)); break;
            case Fault::kLate:
                for (int n = Pick(1, 2); n > 0; --n) instrument_.LateNext(Pick(0, 5 * kWaitMs));
                break;
            case Fault::kCut: instrument_.CutNext(size_t(Pick(1, 6))); break;
            case Fault::kMalformed: instrument_.ShortNext(); break;
            case Fault::kNoise: {
                const int afterMs = Pick(0, kWaitMs), byte = Pick(0, 255);
                disturbance = std::thread([this, afterMs, byte] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
                    instrument_.Noise(uint8_t(byte));
                });
                break;
            }
            case Fault::kCancel: {
                // While its instrument keeps the request waiting.
                instrument_.SetSilent(true, address);
                silentFor_ = 1;
                const int afterMs = Pick(0, 2 * kWaitMs);
                disturbance = std::thread([this, afterMs] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
                    link_.AbandonWaits();
                });
                break;
            }
            case Fault::kCount: break;
        }
        ++figures_.faults[kFaultNames[int(fault)]];
        watch_->log.Note("request " + std::to_string(figures_.requests) + ", fault: " + kFaultNames[int(fault)]);
        const Outcome outcome = Ask(frame);
        if (disturbance.joinable()) disturbance.join();
        // A stop ends the request; the owner opens the link again.
        if (fault == Fault::kCancel) link_.ReopenModbusR();
        if (silentFor_ > 0 && --silentFor_ == 0) instrument_.SetSilent(false);
        return Checked(frame, outcome);
    }

    // Check 2: no fault more; once the instrument answered what it was
    // still working through, each address's next request is done within
    // two waits.
    bool Quiet() {
        instrument_.SetSilent(false);
        silentFor_ = 0;
        instrument_.ClearFaults();
        const auto until = Clock::now() + std::chrono::seconds(30);
        const auto settle = [&] {
            while (!instrument_.Idle() && Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        settle();
        // An instrument silent all along still owes another program's
        // answers, said before its first: a request (checked as any faulty
        // one) lets it say them.
        while (instrument_.OthersDue() && Clock::now() < until) {
            const Bytes frame = Frame(Address());
            watch_->log.Note("a request for another program's answers still due");
            if (!Checked(frame, Ask(frame))) return false;
            settle();
        }
        for (uint8_t address = 1; address <= setup_.instruments; ++address) {
            const Bytes frame = Frame(address);
            watch_->log.Note("quiet request to address " + std::to_string(address));
            const Outcome outcome = Ask(frame);
            if (!Checked(frame, outcome)) return false;
            if (outcome.reply.empty())
                return Fail("once the faults stopped, the request failed (" + FailureName(outcome.failure.kind) + ")");
            if (outcome.ms > 2 * kWaitMs + kSlackMs + outcome.stalledMs)
                return Fail("once the faults stopped, the request took " + std::to_string(outcome.ms) + " ms");
        }
        return true;
    }

    bool Fail(const std::string& what) {
        ADD_FAILURE() << "seed " << seed_ << " (" << setup_.Text() << "), request " << figures_.requests << ": " << what
                      << "\nReplay: TAVERIC_FAULT_SEED=" << seed_
                      << "\nThe line (ms, >> sent, << read, = the link's result):\n"
                      << watch_->log.Text() << "The instrument:\n"
                      << instrument_.Log();
        return false;
    }

    const uint64_t seed_;
    std::mt19937_64 random_;
    const Setup setup_;
    Figures figures_;
    PlayedInstrument instrument_;
    CModbusR link_;
    std::shared_ptr<Watch> watch_ = std::make_shared<Watch>();
    StallProbe probe_;
    int silentFor_ = 0;  // requests the silence drawn lasts
};

// Runs a seed; its figures join `figures`.
bool RunSeed(uint64_t seed, int episodes, int requestsEach, Figures& figures) {
    Run run(seed, int(seed % kSetups));
    const bool passed = run.Go(episodes, requestsEach);
    Figures counted = run.Counted();
    counted.seeds = 1;
    figures.Add(counted);
    return passed;
}

std::optional<uint64_t> EnvNumber(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return std::nullopt;
    return std::strtoull(text, nullptr, 10);
}

}  // namespace

// Every set-up of the line once, by a seed of its own, and one seed drawn
// now (printed, to replay it); or what the environment asks.
TEST(FaultRun, EveryCheckHoldsThroughRandomFaults) {
    Figures figures;
    if (const auto seed = EnvNumber("TAVERIC_FAULT_SEED")) {
        RunSeed(*seed, 3, 12, figures);
    } else if (const auto seconds = EnvNumber("TAVERIC_FAULT_SECONDS")) {
        std::random_device device;
        const auto until = Clock::now() + std::chrono::seconds(*seconds);
        while (Clock::now() < until) {
            const uint64_t seed = uint64_t(device()) << 32 | device();
            if (!RunSeed(seed, 3, 12, figures)) break;
            if (figures.seeds % 50 == 0) {
                std::printf("%s", figures.Text().c_str());
                std::fflush(stdout);
            }
        }
    } else {
        for (uint64_t seed = 1; seed <= kSetups; ++seed)
            if (!RunSeed(seed, 1, 10, figures)) break;
        const uint64_t drawn = std::random_device{}();
        std::printf("a seed drawn: %llu\n", static_cast<unsigned long long>(drawn));
        RunSeed(drawn, 2, 10, figures);
    }
    std::printf("%s", figures.Text().c_str());
}
