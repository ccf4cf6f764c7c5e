// How a serial line comes back in step, against an instrument the test plays
// on a pseudo-terminal: it answers its requests in order, each at most once,
// late, cut short, malformed or not at all as a case says, or loses those
// that come while it is busy. A late answer is never another request's data,
// a try that will never be answered stands in no later request's way, and
// an instrument is always asked again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
using comm_test::Framed;
using comm_test::PlayedInstrument;
using comm_test::ReadFrom;
using comm_test::RegistersFor;
using StepEnd = CModbusR::StepEnd;
using request::Failure;
using request::ReplyRule;

constexpr int kWaitMs = 100;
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
// and why (for a late instrument, with the wait it had).
struct Read {
    Bytes registers;
    Failure::Kind why = Failure::kNone;
    int waitMs = 0;
};
Read ReadOf(CModbusR& link, const Bytes& frame) {
    uint8_t reply[request::kReplyBufferSize];
    Failure failure;
    const int count = frame[4] << 8 | frame[5];
    const int got = request::Request(&link, frame.data(), int(frame.size()), reply, sizeof reply,
                                     {ReplyRule::kByteCount, 2 * count}, {.failure = &failure});
    return {Bytes(reply, reply + got), failure.kind, failure.waitMs};
}

// How the acquisition asks: three tries, a try that heard nothing the last.
constexpr CModbusR::TryLimits kPolls{.tries = 3, .silenceEnds = true};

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

// An instrument busy a while answers its next answers later than the wait,
// in order or losing what comes meanwhile; or, on a line the program holds,
// it answers the first try of every frame late (also of the requests that
// bring the line in step): five blocks, of the standard protocol or an own
// one, each read whole and its own, and the transfer's check in step once its
// answer came behind the late ones.
TEST(SerialLineInStep, TriesAnsweredLateCostNoBlockAndNoneIsAnothers) {
    const struct {
        const char* name;
        std::vector<int> busyLateMs;   // the next answers
        std::vector<int> frameLateMs;  // each frame's tries, once the line is held
        bool losesWhileBusy;
    } cases[] = {
        {"the next answer late", {150}, {}, false},
        {"the next two answers late", {130, 160}, {}, false},
        {"the next two answers late, tries lost while busy", {130, 160}, {}, true},
        {"the first try of every frame late", {}, {150}, false},
        {"the first try of every frame late, tries lost while busy", {}, {150}, true},
    };
    for (const auto& c : cases) {
        for (const uint8_t function : {0x03, 0x64}) {
            SCOPED_TRACE(testing::Message() << c.name << ", function " << int(function));
            PlayedInstrument instrument({.busyLateMs = c.busyLateMs, .losesWhileBusy = c.losesWhileBusy});
            Opened opened(instrument);
            if (function == 0x64) Name(opened.link);
            if (!c.frameLateMs.empty()) {
                ASSERT_EQ(ReadOf(opened.link, ReadFrom(3, 900, 2)).why, Failure::kNone);
                instrument.SetFrameLateness(c.frameLateMs);
            }
            auto log = std::make_shared<comm_test::WireLog>();
            CModbusR::SetTrafficObserver(log);
            request::InStepWatch watch(&opened.link);
            for (uint16_t block = 0; block < 5; ++block) {
                log->Note("block " + std::to_string(block));
                const Bytes frame = ReadFrom(function, uint16_t(100 * block), 10);
                const Read read = ReadOf(opened.link, frame);
                EXPECT_EQ(read.why, Failure::kNone) << "block " << block;
                if (read.why == Failure::kNone) EXPECT_EQ(read.registers, RegistersFor(frame)) << "block " << block;
            }
            log->Note("check");
            EXPECT_EQ(watch.Confirm(), Failure::kNone);
            CModbusR::SetTrafficObserver(nullptr);
            if (HasFailure()) std::printf("%s", log->Text().c_str());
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
// still have one to three answers due (late by one to five waits): reads, or
// a transfer, asked again as polls are, take only their own answers, and the
// first that begins after the last of the others' answers is done; the
// others' are passed over and counted as theirs.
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
        for (const bool polls : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (polls ? ", polls" : ", a transfer"));
            PlayedInstrument instrument({.othersOwed = c.othersOwed});
            Opened opened(instrument);
            if (polls) opened.link.SetTryLimits({.tries = 3, .silenceEnds = true});
            auto watchLine = std::make_shared<ReceivedFrames>();
            CModbusR::SetTrafficObserver(watchLine);
            std::optional<request::InStepWatch> watch;
            if (!polls) watch.emplace(&opened.link);
            Read read;
            std::vector<std::chrono::steady_clock::time_point> failedReadsBegan;
            for (int attempt = 0; attempt < 20; ++attempt) {
                const auto began = std::chrono::steady_clock::now();
                read = ReadOf(opened.link, frame);
                if (read.why == Failure::kNone) break;
                EXPECT_TRUE(read.why == Failure::kOutOfStep || read.why == Failure::kNoReply) << read.why;
                failedReadsBegan.push_back(began);
            }
            EXPECT_EQ(read.why, Failure::kNone);
            for (const auto began : failedReadsBegan)
                EXPECT_LT(began, instrument.LastOthersAnswer())
                    << "a read that began after the others' last answer failed";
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

// Found by a trial against a slave of libmodbus: another program's requests
// left two exception replies due (every read of function 3 may get the same
// one), then an answer of the form of the request to come, of other
// registers. An exception reply tells nothing apart while another program's
// answers may be due: the link's reads that bring the line in step are not
// confirmed by them, and the other program's answer is never the request's.
TEST(SerialLineInStep, AnotherProgramsExceptionRepliesConfirmNothing) {
    const Bytes frame = ReadFrom(3, 0, 10);
    const Bytes exception = {1, 0x83, 0x02};
    const Bytes theirs = RegistersFor(ReadFrom(3, 50, 10));
    for (const bool polls : {false, true}) {
        SCOPED_TRACE(polls ? "polls" : "a transfer");
        PlayedInstrument instrument(
            {.othersOwed = {{kWaitMs / 2, exception}, {kWaitMs / 10, exception}, {3 * kWaitMs, theirs}}});
        Opened opened(instrument);
        if (polls) opened.link.SetTryLimits(kPolls);
        Read read{{}, Failure::kNoReply};
        for (int attempt = 0; attempt < 20 && read.why != Failure::kNone; ++attempt) {
            read = ReadOf(opened.link, frame);
            EXPECT_TRUE(read.registers.empty() || read.registers == RegistersFor(frame))
                << "never the other program's answer";
        }
        EXPECT_EQ(read.registers, RegistersFor(frame));
    }
}

// A line nobody here held: the request goes out only once two answers of
// requests of two forms confirmed the line in step, the first of which
// another program's answer may have looked like. An instrument silent after
// the first: the request is not sent at all, and fails as not answered.
TEST(SerialLineInStep, AFreshLineIsConfirmedBeforeTheRequestGoesOut) {
    PlayedInstrument instrument({.answersBeforeSilence = 1});
    Opened opened(instrument);
    opened.link.SetTryLimits({.tries = 1});
    const Bytes frame = ReadFrom(3, 100, 10);
    const Read read = ReadOf(opened.link, frame);
    EXPECT_EQ(read.why, Failure::kNoReply);
    const std::vector<Bytes> requests = instrument.Requests();
    ASSERT_EQ(requests.size(), 2u) << "the first short read, the one that confirms it";
    EXPECT_NE(requests[0], frame);
    EXPECT_NE(requests[1], frame);
    EXPECT_NE(requests[0][5], requests[1][5]) << "of two forms";
}

// The request a module named, answered in another length than it stated (a
// firmware of another form): taken by its function where no owed answer could
// be it, and where another program's answers may be due, not taken until the
// line is confirmed by other requests; the first transfer goes either way.
TEST(SerialLineInStep, ANamedRequestAnsweredInAnotherLength) {
    const Bytes variant = RegistersFor(ReadFrom(0x64, 0, 2));
    const Bytes block = ReadFrom(0x64, 200, 10);
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "a line this program holds" : "a line nobody here held");
        PlayedInstrument instrument({.answers = {{kNamed, variant}}});
        Opened opened(instrument);
        if (held) ASSERT_EQ(ReadOf(opened.link, ReadFrom(3, 0, 1)).why, Failure::kNone);  // the line in step
        Name(opened.link);
        for (int transfer = 0; transfer < 2; ++transfer) {
            request::InStepWatch watch(&opened.link);
            EXPECT_EQ(ReadOf(opened.link, block).registers, RegistersFor(block)) << transfer;
            EXPECT_EQ(watch.Confirm(), Failure::kNone) << transfer;
        }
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

// Two instruments on a line, polled as the acquisition asks: the one at
// address 2, asked three frames in turn, is silent a while, then answers
// everything. It is asked at every poll meanwhile, its line-mate's polls are
// done all along, and the first poll of each frame after it answers again is
// done.
TEST(SerialLineInStep, AnInstrumentSilentWhileFramesAlternateIsAskedUntilItAnswers) {
    PlayedInstrument instrument({});
    Opened opened(instrument);
    opened.link.SetTryLimits(kPolls);
    const Bytes mate = ReadFrom(3, 0, 10, 1);
    const Bytes frames[] = {ReadFrom(3, 100, 10, 2), ReadFrom(3, 200, 10, 2), ReadFrom(3, 300, 10, 2)};
    for (int i = 0; i < 3; ++i)
        for (const Bytes& frame : frames) ReadOf(opened.link, frame);  // the line in step for both
    instrument.SetSilent(true, 2);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(ReadOf(opened.link, mate).registers, RegistersFor(mate)) << i;
        const size_t asked = instrument.Requests().size();
        EXPECT_EQ(ReadOf(opened.link, frames[i % 3]).why, Failure::kNoReply) << i;
        EXPECT_GT(instrument.Requests().size(), asked) << "it is asked, poll " << i;
    }
    instrument.SetSilent(false);
    for (const Bytes& frame : frames) {
        const Read read = ReadOf(opened.link, frame);
        EXPECT_EQ(read.why, Failure::kNone);
        EXPECT_EQ(read.registers, RegistersFor(frame));
    }
}

// On a line nobody here held, a one-register read of an instrument that gives
// no answer at all to functions 1, 2 and 4: done at once, and at every poll
// after.
TEST(SerialLineInStep, AnInstrumentThatIgnoresSomeFunctionsIsBroughtInStep) {
    PlayedInstrument instrument({.ignored = {1, 2, 4}});
    Opened opened(instrument);
    opened.link.SetTryLimits(kPolls);
    const Bytes frame = ReadFrom(3, 7, 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ReadOf(opened.link, frame).registers, RegistersFor(frame)) << i;
}

// On lines nobody here held, instruments that refuse with exception replies
// the reads of registers but their own (as those of the requests that bring
// a line in step, from register 0), and give no answer at all to functions 1,
// 2 and 4 or do: a transfer's first read is done, a poll's at the latest the
// second (the first may have spent its one silent try), and every one after;
// where the instrument serves no register past those asked, each read past
// them may cost a transfer's try or a poll more.
TEST(SerialLineInStep, AnInstrumentThatRefusesReadsOfRegistersNotItsOwnIsBroughtInStep) {
    const std::set<uint8_t> bitsAndInputs = {1, 2, 4};
    struct Case {
        const char* name;
        PlayedInstrument::Behaviour behaviour;
        Bytes frame;
        int doneByTransfer, doneByPoll;
    } const cases[] = {
        {"registers from 40000", {.servesFrom = 40000}, ReadFrom(3, 40000, 60), 1, 2},
        {"registers from 40000, ignoring 1, 2 and 4",
         {.ignored = bitsAndInputs, .servesFrom = 40000},
         ReadFrom(3, 40000, 60),
         1,
         2},
        {"the 60 registers asked alone, ignoring 1, 2 and 4",
         {.ignored = bitsAndInputs, .servesFrom = 40000, .serves = 60},
         ReadFrom(3, 40000, 60),
         2,
         6},
        {"registers 400 to 409, one asked, ignoring 1, 2 and 4",
         {.ignored = bitsAndInputs, .servesFrom = 400, .serves = 10},
         ReadFrom(3, 405, 1),
         1,
         2},
    };
    for (const Case& c : cases) {
        for (const bool polls : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (polls ? ", polls" : ", a transfer"));
            for (int line = 0; line < 4; ++line) {
                PlayedInstrument instrument(c.behaviour);
                Opened opened(instrument);
                if (polls) opened.link.SetTryLimits(kPolls);
                const int doneBy = polls ? c.doneByPoll : c.doneByTransfer;
                Read read;
                for (int request = 0; request < doneBy && (request == 0 || read.why != Failure::kNone); ++request) {
                    read = ReadOf(opened.link, c.frame);
                    EXPECT_TRUE(read.registers.empty() || read.registers == RegistersFor(c.frame));
                }
                EXPECT_EQ(read.registers, RegistersFor(c.frame)) << "line " << line << "\n" << instrument.Log();
                EXPECT_EQ(ReadOf(opened.link, c.frame).registers, RegistersFor(c.frame)) << "line " << line;
            }
        }
    }
}

// The first answer on a line nobody here held stops after six bytes, and the
// instrument is silent a while (a reset, a cable pulled mid-answer): the
// request under way ends with its tries, long before the silence does, as
// polls and as a transfer asks, at either speed; once it answers again, it
// is read.
TEST(SerialLineInStep, AnAnswerCutShortFreesTheLine) {
    constexpr int kSilentMs = 15 * kWaitMs;
    for (const int baud : {115200, 9600}) {
        for (const bool polls : {true, false}) {
            SCOPED_TRACE(testing::Message() << baud << (polls ? " baud, polls" : " baud, a transfer"));
            PlayedInstrument instrument({.firstAnswerCutAfter = 6, .silentAfterCutMs = kSilentMs});
            CModbusR::_tagCommParam param = instrument.Param();
            param.Baudrate = baud;
            CModbusR link;
            ASSERT_EQ(link.OpenModbusR(&param), CModbusR::kOpened);
            link.SetReplyTimeout(kWaitMs);
            if (polls) link.SetTryLimits(kPolls);
            const Bytes frame = ReadFrom(3, 100, 10);
            auto log = std::make_shared<comm_test::WireLog>();
            CModbusR::SetTrafficObserver(log);
            const auto began = std::chrono::steady_clock::now();
            const Read cut = ReadOf(link, frame);
            EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(kSilentMs / 2));
            EXPECT_TRUE(cut.why == Failure::kMalformed || cut.why == Failure::kNoReply) << cut.why;
            std::this_thread::sleep_for(std::chrono::milliseconds(kSilentMs));
            Read read{{}, Failure::kNoReply};
            for (int i = 0; i < 3 && read.why != Failure::kNone; ++i) read = ReadOf(link, frame);
            EXPECT_EQ(read.registers, RegistersFor(frame));
            CModbusR::SetTrafficObserver(nullptr);
            if (HasFailure()) std::printf("%s", log->Text().c_str());
        }
    }
}

// An instrument that answers every request half a wait too late: a poll
// during which its late answers to earlier polls came fails saying it answers
// late and naming the wait it had, not that it gave no answer; waited for
// long enough, it is read.
TEST(SerialLineInStep, LateAnswersAreToldAsLate) {
    PlayedInstrument instrument({.busyLateMs = std::vector<int>(8, 3 * kWaitMs / 2)});
    Opened opened(instrument);
    opened.link.SetTryLimits({.tries = 1, .silenceEnds = true});
    auto log = std::make_shared<comm_test::WireLog>();
    CModbusR::SetTrafficObserver(log);
    const Bytes frames[] = {ReadFrom(3, 100, 10), ReadFrom(3, 200, 10)};
    int late = 0;
    for (int i = 0; i < 6; ++i) {
        log->Note("poll " + std::to_string(i));
        const Read read = ReadOf(opened.link, frames[i % 2]);
        if (read.why != Failure::kLate) {
            EXPECT_TRUE(read.why == Failure::kNoReply || read.why == Failure::kNone) << i << ": " << read.why;
            continue;
        }
        EXPECT_EQ(read.waitMs, kWaitMs) << i;
        ++late;
    }
    EXPECT_GE(late, 3);
    opened.link.SetReplyTimeout(10 * kWaitMs);
    Read read{{}, Failure::kNoReply};
    for (int i = 0; i < 4 && read.why != Failure::kNone; ++i) read = ReadOf(opened.link, frames[0]);
    EXPECT_EQ(read.registers, RegistersFor(frames[0]));
    CModbusR::SetTrafficObserver(nullptr);
    if (HasFailure()) std::printf("%s", log->Text().c_str());
}

// An instrument every other of whose answers of its own protocol is one byte
// short (its count and check saying so): each read is done with its own
// registers once a whole answer of its own came, and none with a short or
// another's answer; with a request named to bring the line in step or not.
TEST(SerialLineInStep, AMalformedAnswerIsOneLoss) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "a request named" : "none named");
        PlayedInstrument instrument({.everyOtherShort = 0x64});
        Opened opened(instrument);
        if (named) Name(opened.link);
        ASSERT_EQ(ReadOf(opened.link, ReadFrom(3, 900, 2)).why, Failure::kNone);  // the line in step
        int done = 0;
        constexpr int kReads = 20;
        for (int i = 0; i < kReads; ++i) {
            const Bytes frame = ReadFrom(0x64, uint16_t(10 * i), 10);
            const Read read = ReadOf(opened.link, frame);
            if (read.why != Failure::kNone) continue;
            ++done;
            EXPECT_EQ(read.registers, RegistersFor(frame)) << i;
        }
        EXPECT_EQ(done, kReads);
    }
}
