// Our link against the simulated instrument with injected faults, over a
// pseudo-terminal and over loopback TCP: each fault gives its documented
// result, and the exchange after it works again.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "crc/crc16_modbus.h"
#include "descriptor_limit.h"
#include "sim_bench.h"

namespace {

using comm_test::Bytes;
using comm_test::ExpectedTen;
using comm_test::kReadTen;
using comm_test::Line;
using comm_test::NoReply;
using Bench = comm_test::SimBench;

class LinkFaults : public testing::TestWithParam<Line> {};

}  // namespace

TEST_P(LinkFaults, EachFaultGivesItsResultAndTheNextExchangeWorks) {
    const Line line = GetParam();
    struct Case {
        const char* name;
        sim::Fault fault;
        bool serialOnly, tcpOnly;
        int result;  // what ReadComm returns; 23 a whole reply, kNone the line's "no reply"
        Bytes reply;
    };
    constexpr int kNone = 1000;
    const Case cases[] = {
        {"silence", {sim::Fault::kSilence}, false, false, kNone, {}},
        {"bad crc", {sim::Fault::kBadCrc}, true, false, 0, {}},
        // A reply naming another request is passed over; this one's never comes.
        {"wrong transaction id", {sim::Fault::kWrongTransactionId}, false, true, kNone, {}},
        // The link hands the other instrument's reply on; its callers check the address.
        {"wrong address", {sim::Fault::kWrongAddress}, false, false, 23, ExpectedTen(0x02)},
        {"short reply", {sim::Fault::kShortReply}, false, false, line == Line::kSerial ? 0 : kNone, {}},
        {"split reply", {sim::Fault::kSplitReply, 250}, false, false, 23, ExpectedTen()},
        {"late but in time", {sim::Fault::kLateReply, 300}, false, false, 23, ExpectedTen()},
        {"too late", {sim::Fault::kLateReply, 1200}, false, false, kNone, {}},
        {"exception", {sim::Fault::kExceptionReply, 0, 0x02}, false, false, 3, {0x01, 0x83, 0x02}},
    };
    Bench bench(line);
    for (const auto& c : cases) {
        if ((c.serialOnly && line != Line::kSerial) || (c.tcpOnly && line != Line::kTcp)) continue;
        SCOPED_TRACE(c.name);
        bench.server->Inject(c.fault);
        Bytes reply;
        EXPECT_EQ(bench.Exchange(kReadTen, reply), c.result == kNone ? NoReply(line) : c.result);
        if (!c.reply.empty()) {
            EXPECT_EQ(reply, c.reply);
        }
        // Let a reply that is still on its way land, so that it is stale by the
        // next request and must be discarded then.
        if (c.fault.kind == sim::Fault::kLateReply)
            std::this_thread::sleep_for(std::chrono::milliseconds(c.fault.delayMs));
        EXPECT_EQ(bench.Exchange(kReadTen, reply), 23);
        EXPECT_EQ(reply, ExpectedTen());
    }
}

// A stop abandons the wait for a silent instrument from another thread: the
// exchange ends without its reply time-out, the link asks nothing more (also
// when its owner would open it again unless stopped), and opened again it
// works as before.
TEST_P(LinkFaults, AbandonedWaitsEndAtOnceUntilTheLinkOpensAgain) {
    const Line line = GetParam();
    Bench bench(line);
    constexpr int kReplyWaitMs = 30000;
    bench.link.SetReplyTimeout(kReplyWaitMs);
    bench.server->Inject({sim::Fault::kSilence});
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        bench.link.AbandonWaits();
    });
    const auto start = std::chrono::steady_clock::now();
    Bytes reply;
    EXPECT_EQ(bench.Exchange(kReadTen, reply), line == Line::kSerial ? 0 : -1);
    const auto waited = std::chrono::steady_clock::now() - start;
    stopper.join();
    EXPECT_LT(waited, std::chrono::milliseconds(kReplyWaitMs / 2)) << "the reply time-out was not waited out";

    const int requests = bench.server->RequestsReceived();
    EXPECT_EQ(bench.Exchange(kReadTen, reply), -100) << "an abandoned link writes nothing";
    EXPECT_EQ(bench.link.ReopenUnlessAbandoned(), 0);
    EXPECT_TRUE(bench.link.WaitsAbandoned()) << "the stop holds";
    EXPECT_EQ(bench.Exchange(kReadTen, reply), -100);
    EXPECT_EQ(bench.server->RequestsReceived(), requests);

    bench.link.CloseModbusR();
    testing_support::OpenLinkTo(bench.link, *bench.server, 1, 9600);
    EXPECT_EQ(bench.Exchange(kReadTen, reply), 23);
    EXPECT_EQ(reply, ExpectedTen());
}

namespace {

// The descriptors the process holds, each with what it is: the file, or a
// socket's own and peer ports.
std::map<int, std::string> Descriptors() {
    std::map<int, std::string> held;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        std::error_code error;
        std::string what = std::filesystem::read_symlink(entry.path(), error).string();
        if (what.rfind("/proc/", 0) == 0) continue;  // the listing's own
        sockaddr_in own{}, peer{};
        socklen_t ownSize = sizeof own, peerSize = sizeof peer;
        if (what.rfind("socket:", 0) == 0 && getsockname(fd, reinterpret_cast<sockaddr*>(&own), &ownSize) == 0 &&
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0) {
            what = "socket " + std::to_string(ntohs(own.sin_port)) + " to " + std::to_string(ntohs(peer.sin_port));
        }
        held[fd] = what;
    }
    return held;
}

// Those of a link opened since `before` (the server's own end of a TCP
// connection, which it accepts when it likes, left out).
std::map<int, std::string> HeldSince(const std::map<int, std::string>& before, const sim::Server& server) {
    const std::string where = server.Where();
    const std::string serverEnd = "socket " + where.substr(where.rfind(':') + 1) + " to";
    std::map<int, std::string> held;
    for (const auto& [fd, what] : Descriptors()) {
        const auto known = before.find(fd);
        if ((known == before.end() || known->second != what) && what.rfind(serverEnd, 0) != 0) held[fd] = what;
    }
    return held;
}

}  // namespace

// A failed poll closes the line and opens it again. In a program short of
// descriptors, another thread may take the number the close gives back, and
// the open then finds none outside the part kept for the windows: the line
// would be down for its line-mates. Reopened, it keeps its numbers (on TCP
// with a new connection) and works; closed, it holds none.
TEST_P(LinkFaults, AReopenedLineKeepsItsDescriptorsWhenNoneIsLeftOutsideTheReserve) {
    const Line line = GetParam();
    sim::Slave slave;
    for (uint16_t i = 0; i < 10; ++i) slave.writeHolding(i, {uint16_t(0x0100 + i)});
    const std::unique_ptr<sim::Server> server =
        line == Line::kSerial ? sim::Server::StartPty(slave) : sim::Server::StartTcp(slave);
    const std::map<int, std::string> before = Descriptors();
    CModbusR link;
    testing_support::OpenLinkTo(link, *server, 1, 9600);
    link.SetReplyTimeout(800);
    const std::map<int, std::string> opened = HeldSince(before, *server);
    EXPECT_EQ(opened.size(), 2u) << "the line and its wake descriptor";

    {
        const testing_support::InsideReserve shortage;
        EXPECT_EQ(link.ReopenModbusR(), CModbusR::kOpened);
    }
    const std::map<int, std::string> reopened = HeldSince(before, *server);
    ASSERT_EQ(reopened.size(), opened.size());
    for (const auto& [fd, what] : opened) {
        ASSERT_EQ(reopened.count(fd), 1u) << what;
        if (line == Line::kTcp && what.rfind("socket ", 0) == 0) EXPECT_NE(reopened.at(fd), what) << "a new connection";
    }
    Bytes reply(600, 0);
    ASSERT_EQ(link.WriteComm(kReadTen.data(), int(kReadTen.size())), line == Line::kSerial ? 8 : 12);
    reply.resize(size_t(std::max(0, link.ReadComm(reply.data(), int(reply.size())))));
    EXPECT_EQ(reply, ExpectedTen());

    link.CloseModbusR();
    EXPECT_TRUE(HeldSince(before, *server).empty()) << "a closed link holds no descriptor";
}

TEST_P(LinkFaults, ReplyWhoseLengthOnlyTheLineTellsEndsAtSilence) {
    Bench bench(GetParam());
    const Bytes identity = {0x41, 'Z', 'M', '4', '4', '7', '4', '4', 0, 0};
    // Copied: the simulator's thread serves until the bench goes, after this.
    bench.slave.setHandler(0x41,
                           [identity](sim::Slave&, const sim::Bytes&) { return std::optional<sim::Bytes>(identity); });
    bench.server->SetPacingBaud(9600);
    Bytes reply;
    ASSERT_EQ(bench.Exchange({0x01, 0x41, 0x00, 0x00}, reply), 11);
    EXPECT_EQ(reply[0], 0x01);
    EXPECT_EQ(Bytes(reply.begin() + 1, reply.end()), identity);
    EXPECT_EQ(bench.Exchange(kReadTen, reply), 23) << "paced standard reply";
    EXPECT_EQ(reply, ExpectedTen());
}

namespace {

// The frames the link reports as received, for a test that watches the line.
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

}  // namespace

INSTANTIATE_TEST_SUITE_P(Lines, LinkFaults, testing::Values(Line::kSerial, Line::kTcp),
                         [](const testing::TestParamInfo<Line>& info) { return comm_test::LineName(info.param); });

namespace {

// Function 0x64 answering like function 3 (function, byte count, data), as the
// vendor reads of the instruments do; `dataBytes` data bytes 1, 2, 3, ...
void ServeVendorRead(sim::Slave& slave, int dataBytes) {
    slave.setHandler(0x64, [dataBytes](sim::Slave&, const sim::Bytes&) {
        sim::Bytes pdu = {0x64, uint8_t(dataBytes)};
        for (int i = 0; i < dataBytes; ++i) pdu.push_back(uint8_t(i + 1));
        return std::optional<sim::Bytes>(pdu);
    });
}

const Bytes kVendorRead = {0x01, 0x64, 0x00, 0x00, 0x00, 0x0A};

}  // namespace

// A USB serial adapter passes on what it has when its latency timer runs out,
// so a reply can pause some 16 ms, or twice that, in its middle.
TEST_P(LinkFaults, AReplyPausingLikeAUsbAdapterIsReadWhole) {
    sim::Slave slave;
    const int kPdu = 299;  // a 300-byte frame whose length only the line tells
    slave.setHandler(0x41, [&](sim::Slave&, const sim::Bytes&) {
        sim::Bytes pdu(kPdu, 0x5A);
        pdu[0] = 0x41;
        return std::optional<sim::Bytes>(pdu);
    });
    auto server = GetParam() == Line::kSerial ? sim::Server::StartPty(slave) : sim::Server::StartTcp(slave);
    server->SetPacingBaud(115200);
    CModbusR link;
    testing_support::OpenLinkTo(link, *server, 1, 115200);
    const Bytes request = {0x01, 0x41, 0x00, 0x00};
    for (int pauseMs : {16, 30}) {
        SCOPED_TRACE(pauseMs);
        server->Inject({sim::Fault::kSplitReply, pauseMs});
        ASSERT_EQ(link.WriteComm(request.data(), int(request.size())), GetParam() == Line::kSerial ? 6 : 10);
        Bytes reply(600);
        ASSERT_EQ(link.ReadComm(reply.data(), int(reply.size())), kPdu + 1);
        EXPECT_EQ(reply[kPdu], 0x5A);
    }
}

// A caller that states its reply's length gets it whole however long the line
// pauses within the reply time, where a reply ended by silence is cut.
TEST_P(LinkFaults, AStatedLengthEndsTheReplyAndNoSilenceDoes) {
    Bench bench(GetParam());
    ServeVendorRead(bench.slave, 20);
    bench.server->SetPacingBaud(9600);
    const Bytes whole = [] {
        Bytes b = {0x01, 0x64, 20};
        for (int i = 0; i < 20; ++i) b.push_back(uint8_t(i + 1));
        return b;
    }();
    using RL = CModbusR::ReplyLength;
    struct Case {
        const char* name;
        RL rule;
        bool cutOnSerial;
    } cases[] = {
        {"count stated", RL::CountAt(2, 3), false},
        {"size stated", RL::Fixed(23), false},
        {"judged by function: a vendor function ends at silence", RL::ByFunction(), true},
        {"unknown", RL::Unknown(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Longer than the 100 ms silence of 9600 baud.
        bench.server->Inject({sim::Fault::kSplitReply, 250});
        ASSERT_GT(bench.link.WriteComm(kVendorRead.data(), int(kVendorRead.size())), 0);
        Bytes reply(64);
        const int n = bench.link.ReadComm(reply.data(), int(reply.size()), c.rule);
        if (c.cutOnSerial && GetParam() == Line::kSerial) {
            EXPECT_EQ(n, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the rest lands, stale
        } else {
            ASSERT_EQ(n, 23);
            reply.resize(23);
            EXPECT_EQ(reply, whole);
        }
    }
    // A rule that describes no frame reads nothing: the reply waits for a read
    // with a sound one.
    ASSERT_GT(bench.link.WriteComm(kVendorRead.data(), int(kVendorRead.size())), 0);
    Bytes reply(64);
    EXPECT_EQ(bench.link.ReadComm(reply.data(), int(reply.size()), RL::Fixed(1000)), 0);
    EXPECT_EQ(bench.link.ReadComm(reply.data(), int(reply.size()), RL::CountAt(2, 3)), 23);
    // An exception reply ends after its code whatever the rule.
    bench.server->Inject({sim::Fault::kExceptionReply, 0, 0x02});
    ASSERT_GT(bench.link.WriteComm(kVendorRead.data(), int(kVendorRead.size())), 0);
    EXPECT_EQ(bench.link.ReadComm(reply.data(), int(reply.size()), RL::Fixed(40)), 3);
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 3), (Bytes{0x01, 0xE4, 0x02}));
}

TEST_P(LinkFaults, ACommSleepTooLargeForADeadlineStillReads) {
    sim::Slave slave;
    auto server = GetParam() == Line::kSerial ? sim::Server::StartPty(slave) : sim::Server::StartTcp(slave);
    CModbusR::_tagCommParam param = testing_support::LinkParamFor(*server, 1, 115200);
    param.CommSleep = 2147483647;
    CModbusR link;
    ASSERT_EQ(link.OpenModbusR(&param), 0);
    ASSERT_GT(link.WriteComm(kReadTen.data(), int(kReadTen.size())), 0);
    Bytes reply(64);
    EXPECT_EQ(link.ReadComm(reply.data(), int(reply.size())), 23);
}

namespace {

// A pseudo-terminal whose other end the test holds, to play a line that
// answers nothing, or keeps sending.
struct RawLine {
    RawLine() {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("no pty");
        CModbusR::_tagCommParam param{};
        param.Addr = 1;
        param.Type = 0;
        param.Baudrate = 115200;
        std::snprintf(param.COM, sizeof param.COM, "%s", ttyname(slave));
        if (link.OpenModbusR(&param) != CModbusR::kOpened) throw std::runtime_error("cannot open the pty");
        fcntl(master, F_SETFL, O_NONBLOCK);
    }
    ~RawLine() {
        link.CloseModbusR();
        close(slave);
        close(master);
    }
    // The bytes the link has sent since the last look (frames written one
    // after another may reach this end apart).
    Bytes Sent() {
        Bytes bytes;
        for (;;) {
            uint8_t some[256];
            const ssize_t n = read(master, some, sizeof some);
            if (n > 0) {
                bytes.insert(bytes.end(), some, some + n);
                continue;
            }
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) return bytes;
        }
    }
    int master = -1, slave = -1;
    CModbusR link;
};

}  // namespace

namespace {

Bytes Framed(Bytes frame) {
    const uint16_t crc = crc::Crc16Modbus(frame.data(), frame.size());
    frame.push_back(uint8_t(crc & 0xFF));
    frame.push_back(uint8_t(crc >> 8));
    return frame;
}

Bytes ReadFrom(uint8_t function, uint16_t first, uint16_t count) {
    return {0x01, function, uint8_t(first >> 8), uint8_t(first), uint8_t(count >> 8), uint8_t(count)};
}

// An instrument the test plays on the raw line, on a thread: it waits for
// each request, asleep, and answers the n-th one with the n-th script entry
// (any bytes, late answers before the due one included; none at all).
class ScriptedInstrument {
public:
    ScriptedInstrument(RawLine& line, std::vector<Bytes> answers)
        : thread_([this, &line, answers = std::move(answers)] {
              for (const Bytes& answer : answers) {
                  pollfd p{line.master, POLLIN, 0};
                  if (poll(&p, 1, 10000) <= 0) return;
                  requests_.push_back(line.Sent());
                  if (!answer.empty()) (void)!write(line.master, answer.data(), answer.size());
              }
          }) {}
    // The requests it got, each as the link sent it, once it has answered all.
    std::vector<Bytes> Requests() {
        thread_.join();
        return requests_;
    }

private:
    std::vector<Bytes> requests_;
    std::thread thread_;
};

Bytes Joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The reply (without CRC) to ReadFrom(function, first, count): registers
// holding their own numbers.
Bytes RegistersFrom(uint8_t function, uint16_t first, int count) {
    Bytes reply = {0x01, function, uint8_t(2 * count)};
    for (int r = first; r < first + count; ++r) {
        reply.push_back(uint8_t(r >> 8));
        reply.push_back(uint8_t(r));
    }
    return reply;
}

// Writes the request and reads its reply; the reply's frame, or nothing.
Bytes Exchange(CModbusR& link, const Bytes& request, CModbusR::ReplyLength rule = {}) {
    if (link.WriteComm(request.data(), int(request.size()), rule) <= 0) return {};
    Bytes reply(600);
    const int n = link.ReadComm(reply.data(), int(reply.size()), rule);
    reply.resize(size_t(std::max(n, 0)));
    return reply;
}

}  // namespace

// A late answer is never another read's data, and the line comes back in step
// only by an answer that tells itself apart. A read left unanswered stands in
// the way of another read of its form: before it the link asks a shorter read
// of registers the instrument answered, passes over what comes first (the
// late answer, shown to the monitor as taken by no request) and asks the read
// once that answer came. While it does not come, nothing else is asked; a
// stop ends that wait.
TEST(SerialLinkInStep, TheLineComesBackInStepOnlyByAnAnswerThatTellsItselfApart) {
    RawLine line;
    constexpr int kWaitMs = 100;
    line.link.SetReplyTimeout(kWaitMs);
    auto watch = std::make_shared<ReceivedFrames>();
    CModbusR::SetTrafficObserver(watch);
    const Bytes inStep = ReadFrom(3, 0, 1), inStepReply = RegistersFrom(3, 0, 1);
    const auto read = [](uint16_t first) { return ReadFrom(3, first, 10); };
    const auto registers = [](uint16_t first) { return RegistersFrom(3, first, 10); };
    {
        ScriptedInstrument instrument(line, {Framed(registers(0))});
        EXPECT_EQ(Exchange(line.link, read(0)), registers(0));
        EXPECT_EQ(instrument.Requests(), std::vector<Bytes>{Framed(read(0))});
    }
    {
        // The read of 5 is answered late, in order: before the one register.
        ScriptedInstrument instrument(line,
                                      {{}, Joined({Framed(registers(5)), Framed(inStepReply)}), Framed(registers(20))});
        EXPECT_EQ(Exchange(line.link, read(5)), Bytes{});
        EXPECT_EQ(Exchange(line.link, read(20)), registers(20));
        EXPECT_EQ(instrument.Requests(), (std::vector<Bytes>{Framed(read(5)), Framed(inStep), Framed(read(20))}));
    }
    CModbusR::SetTrafficObserver(nullptr);
    const auto frames = watch->Frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[1], std::make_pair(Framed(registers(5)), 0)) << "the late answer, taken by no request";
    EXPECT_EQ(frames[2], std::make_pair(Framed(inStepReply), 0));
    EXPECT_EQ(frames[3], std::make_pair(Framed(registers(20)), 23));
    {
        // Unanswered, and the request that brings the line in step too (now
        // one register of the read answered last): the read is not sent, and
        // the next try asks again. The answers come in order.
        const Bytes again = ReadFrom(3, 20, 1), againReply = RegistersFrom(3, 20, 1);
        ScriptedInstrument instrument(
            line,
            {{}, {}, Joined({Framed(registers(40)), Framed(againReply), Framed(againReply)}), Framed(registers(60))});
        EXPECT_EQ(Exchange(line.link, read(40)), Bytes{});
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(line.link.WriteComm(read(60).data(), int(read(60).size())), -1);
        EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(kWaitMs));
        EXPECT_TRUE(line.link.LastWriteOutOfStep());
        EXPECT_TRUE(line.link.LastReplySilent());
        EXPECT_EQ(Exchange(line.link, read(60)), registers(60));
        EXPECT_EQ(instrument.Requests(),
                  (std::vector<Bytes>{Framed(read(40)), Framed(again), Framed(again), Framed(read(60))}));
    }
    // Unanswered again, with a long wait: a stop from another thread ends the
    // wait for the answer that brings the line in step at once.
    line.link.SetReplyTimeout(30000);
    ASSERT_EQ(line.link.WriteComm(read(80).data(), int(read(80).size())), 8);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        line.link.AbandonWaits();
    });
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(line.link.WriteComm(read(100).data(), int(read(100).size())), -1);
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
    EXPECT_FALSE(line.link.LastWriteOutOfStep()) << "stopped";
}

// An instrument of its own protocol is brought back in step by the request its
// module names. Where none is named, a read goes out at once, and its reader
// passes over what an earlier read could have answered: the late answer is
// counted as that read's, and the read takes its own.
TEST(SerialLinkInStep, AnInstrumentOfItsOwnProtocolIsBroughtInStepByTheRequestItsModuleNames) {
    const auto rule = CModbusR::ReplyLength::CountAt(2, 3, 20);
    const auto read = [](uint16_t first) { return ReadFrom(0x64, first, 10); };
    const auto registers = [](uint16_t first) { return RegistersFrom(0x64, first, 10); };
    const Bytes named = ReadFrom(0x64, 0, 1), namedReply = RegistersFrom(0x64, 0, 1);
    for (const bool naming : {true, false}) {
        SCOPED_TRACE(naming ? "named" : "none named");
        RawLine line;
        line.link.SetReplyTimeout(100);
        if (naming)
            line.link.SetInStepRequest(named.data(), int(named.size()), CModbusR::ReplyLength::CountAt(2, 3, 2));
        std::vector<Bytes> answers, requests;
        if (naming) {
            answers = {
                Framed(registers(0)), {}, Joined({Framed(registers(5)), Framed(namedReply)}), Framed(registers(20))};
            requests = {Framed(read(0)), Framed(read(5)), Framed(named), Framed(read(20))};
        } else {
            answers = {Framed(registers(0)), {}, Joined({Framed(registers(5)), Framed(registers(20))})};
            requests = {Framed(read(0)), Framed(read(5)), Framed(read(20))};
        }
        ScriptedInstrument instrument(line, answers);
        EXPECT_EQ(Exchange(line.link, read(0), rule), registers(0));
        EXPECT_EQ(Exchange(line.link, read(5), rule), Bytes{});
        EXPECT_EQ(Exchange(line.link, read(20), rule), registers(20)) << "never the late answer";
        EXPECT_EQ(instrument.Requests(), requests);
        EXPECT_EQ(line.link.StrayAnswers(), 0u);
    }
}
