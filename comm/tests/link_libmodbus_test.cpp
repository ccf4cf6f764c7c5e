// Our link against an independent Modbus slave (libmodbus), over a real
// pseudo-terminal pair and over loopback TCP: what we read and write is what
// the slave holds; and what the link makes of the ports it is given.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "modbus_r.h"
#include "peer_processes.h"
#include "request/register_reads.h"
#include "unused_port.h"

using Bytes = std::vector<uint8_t>;

namespace {

enum class PeerLine { kSerial, kTcp, kTcpByName };

struct Peer {
    std::unique_ptr<SocatPtyPair> pty;
    std::unique_ptr<LibmodbusSlave> slave;
    CModbusR::_tagCommParam param{};
};

std::unique_ptr<Peer> StartPeer(PeerLine line) {
    auto peer = std::make_unique<Peer>();
    peer->param.Addr = 1;
    if (line == PeerLine::kSerial) {
        peer->pty = std::make_unique<SocatPtyPair>();
        peer->slave = std::make_unique<LibmodbusSlave>(peer->pty->first());
        peer->param.Type = 0;
        peer->param.Baudrate = 9600;
        std::snprintf(peer->param.COM, sizeof peer->param.COM, "%s", peer->pty->second().c_str());
    } else {
        peer->slave = std::make_unique<LibmodbusSlave>();
        peer->param.Type = 1;
        peer->param.TCPPort = peer->slave->port();
        peer->param.TCPMode = line == PeerLine::kTcp ? 0 : 1;
        std::snprintf(peer->param.StrIP, sizeof peer->param.StrIP, "127.0.0.1");
        std::snprintf(peer->param.StrDomain, sizeof peer->param.StrDomain, "localhost");
    }
    return peer;
}

// One exchange; the reply frame (address, function, data) or empty.
Bytes Exchange(CModbusR& link, const Bytes& request) {
    if (link.WriteComm(request.data(), static_cast<int>(request.size())) <= 0) return {};
    Bytes reply(600);
    const int n = link.ReadComm(reply.data(), static_cast<int>(reply.size()));
    if (n <= 2) return {};
    reply.resize(static_cast<size_t>(n));
    return reply;
}

Bytes ReadHolding(uint16_t first, uint16_t count) {
    return {0x01, 0x03, uint8_t(first >> 8), uint8_t(first), uint8_t(count >> 8), uint8_t(count)};
}

class LinkAgainstLibmodbus : public testing::TestWithParam<PeerLine> {};

}  // namespace

TEST_P(LinkAgainstLibmodbus, ReadsAndWritesWhatTheSlaveHolds) {
    auto peer = StartPeer(GetParam());
    CModbusR link(&peer->param);
    ASSERT_EQ(link.OpenModbusR(), 0);
    EXPECT_EQ(link.OpenModbusR(), CModbusR::kAlreadyOpen);

    for (int i = 0; i < 10; ++i) peer->slave->registers()[100 + i] = static_cast<uint16_t>(0x1000 * i + 7);
    Bytes expected = {0x01, 0x03, 20};
    for (int i = 0; i < 10; ++i) {
        expected.push_back(static_cast<uint8_t>((0x1000 * i + 7) >> 8));
        expected.push_back(7);
    }
    EXPECT_EQ(Exchange(link, ReadHolding(100, 10)), expected);

    // Write multiple, then write single, then read both back through the slave's memory.
    EXPECT_EQ(Exchange(link, {0x01, 0x10, 0x00, 0xC8, 0x00, 0x02, 0x04, 0xBE, 0xEF, 0x12, 0x34}),
              (Bytes{0x01, 0x10, 0x00, 0xC8, 0x00, 0x02}));
    EXPECT_EQ(Exchange(link, {0x01, 0x06, 0x00, 0xCA, 0x56, 0x78}), (Bytes{0x01, 0x06, 0x00, 0xCA, 0x56, 0x78}));
    EXPECT_EQ(peer->slave->registers()[200], 0xBEEF);
    EXPECT_EQ(peer->slave->registers()[201], 0x1234);
    EXPECT_EQ(peer->slave->registers()[202], 0x5678);

    // The slave's own answer to a register out of its map: an exception reply.
    EXPECT_EQ(Exchange(link, ReadHolding(LibmodbusSlave::kRegisters, 1)), (Bytes{0x01, 0x83, 0x02}));

    // The largest standard read: 125 registers, a 253-byte frame.
    const Bytes big = Exchange(link, ReadHolding(0, 125));
    ASSERT_EQ(big.size(), 253u);
    EXPECT_EQ(big[2], 250);
}

TEST_P(LinkAgainstLibmodbus, KeepsWorkingAcrossTheTransactionIdWrapAndReopening) {
    auto peer = StartPeer(GetParam());
    CModbusR link(&peer->param);
    ASSERT_EQ(link.OpenModbusR(), 0);
    peer->slave->registers()[5] = 0x0102;
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(Exchange(link, ReadHolding(5, 1)), (Bytes{0x01, 0x03, 0x02, 0x01, 0x02})) << "request " << i + 1;
    EXPECT_EQ(link.CloseModbusR(), 1);
    EXPECT_EQ(link.IsOpen(), 0);
    ASSERT_EQ(link.OpenModbusR(), 0);
    EXPECT_EQ(Exchange(link, ReadHolding(5, 1)), (Bytes{0x01, 0x03, 0x02, 0x01, 0x02}));
}

TEST_P(LinkAgainstLibmodbus, RefusesFramesLongerThanTheLineCarries) {
    auto peer = StartPeer(GetParam());
    CModbusR link(&peer->param);
    ASSERT_EQ(link.OpenModbusR(), 0);
    const int limit = GetParam() == PeerLine::kSerial ? CModbusR::kMaxSerialFrame : CModbusR::kMaxTcpRequest;
    Bytes frame(static_cast<size_t>(limit) + 1, 0x01);
    EXPECT_EQ(link.WriteComm(frame.data(), limit + 1), -1);
    EXPECT_EQ(link.WriteComm(frame.data(), 0), -1);
    // The link is still good for the next exchange.
    EXPECT_EQ(Exchange(link, ReadHolding(0, 1)).size(), 5u);
}

TEST_P(LinkAgainstLibmodbus, EveryLengthRuleReadsTheSlavesReplies) {
    auto peer = StartPeer(GetParam());
    CModbusR link(&peer->param);
    ASSERT_EQ(link.OpenModbusR(), 0);
    for (int i = 0; i < 3; ++i) peer->slave->registers()[i] = static_cast<uint16_t>(0x0A00 + i);
    const Bytes expected = {0x01, 0x03, 6, 0x0A, 0x00, 0x0A, 0x01, 0x0A, 0x02};
    using RL = CModbusR::ReplyLength;
    for (RL rule : {RL::ByFunction(), RL::CountAt(2, 3), RL::Fixed(9), RL::Unknown()}) {
        SCOPED_TRACE(testing::Message() << "rule " << rule.kind);
        const Bytes request = ReadHolding(0, 3);
        ASSERT_GT(link.WriteComm(request.data(), int(request.size())), 0);
        Bytes reply(64);
        ASSERT_EQ(link.ReadComm(reply.data(), int(reply.size()), rule), 9);
        reply.resize(9);
        EXPECT_EQ(reply, expected);
        // The slave's exception reply ends after its code whatever the rule says.
        const Bytes outside = ReadHolding(LibmodbusSlave::kRegisters, 1);
        ASSERT_GT(link.WriteComm(outside.data(), int(outside.size())), 0);
        ASSERT_EQ(link.ReadComm(reply.data(), int(reply.size()), rule), 3);
        EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 3), (Bytes{0x01, 0x83, 0x02}));
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, LinkAgainstLibmodbus,
                         testing::Values(PeerLine::kSerial, PeerLine::kTcp, PeerLine::kTcpByName),
                         [](const testing::TestParamInfo<PeerLine>& info) {
                             switch (info.param) {
                                 case PeerLine::kSerial: return "Serial";
                                 case PeerLine::kTcp: return "TcpByAddress";
                                 default: return "TcpByName";
                             }
                         });

namespace {

using Lateness = LibmodbusSlave::Lateness;

constexpr int kLost = -1;  // no late reply: one request is lost on the line

struct LateCase {
    PeerLine line;
    Lateness slave;
    int latePercent;  // how late a late reply comes, in hundredths of the link's reply wait; or kLost
    bool blocks;      // reads of four blocks, or single reads of ten registers
    // The slave answers no read of coils, discrete inputs or input registers,
    // not even with an exception.
    bool onlyHolding = false;
    // Halfway through, the link is closed and another opened on the port at
    // once, while the late answers still come.
    bool anotherLink = false;
};

std::vector<LateCase> LateCases(PeerLine line) {
    std::vector<LateCase> cases;
    // Below the wait, one to two waits, five and ten.
    for (const Lateness slave : {Lateness::kOwnTimer, Lateness::kOneAtATime})
        for (const int latePercent : {50, 150, 500, 1000})
            for (const bool blocks : {true, false}) cases.push_back({line, slave, latePercent, blocks});
    if (line == PeerLine::kSerial) {
        cases.push_back({line, Lateness::kOneAtATime, kLost, false, true});
        cases.push_back({line, Lateness::kOwnTimer, 300, true, false, true});
    }
    return cases;
}

std::string NameOf(const LateCase& c) {
    return std::string(c.slave == Lateness::kOwnTimer ? "OwnTimer" : "OneAtATime") + "_" +
           (c.latePercent == kLost ? "Lost" : std::to_string(c.latePercent) + "PercentOfTheWait") + "_" +
           (c.blocks ? "Blocks" : "Singles") + (c.onlyHolding ? "_OnlyHolding" : "") +
           (c.anotherLink ? "_AnotherLinkMidway" : "");
}

std::string LateCaseName(const testing::TestParamInfo<LateCase>& info) { return NameOf(info.param); }

void PrintTo(const LateCase& c, std::ostream* out) { *out << NameOf(c); }

constexpr int kRegistersEachBlockRead = 480;  // four blocks of 120

// Read number `i` in a row: the blocks from register 0 or 480 in turn, or ten
// registers from 100 + 10 i. Registers hold their own numbers. kNone when
// every register read is right; otherwise why the read failed, with nothing
// of it kept.
request::Failure::Kind ReadNumber(CModbusR& link, bool blocks, int i) {
    if (blocks) {
        const int first = i % 2 * kRegistersEachBlockRead;
        std::vector<uint8_t> out(2 * kRegistersEachBlockRead, 0xEE);
        request::BlocksFailure failure;
        if (!request::ReadRegisterBlocks(&link, 3, static_cast<uint16_t>(first), static_cast<int>(out.size()),
                                         out.data(), static_cast<int>(out.size()), nullptr, &failure)) {
            EXPECT_EQ(out, std::vector<uint8_t>(out.size(), 0xEE)) << "no block of a failed read is kept";
            return failure.failure.kind;
        }
        for (int r = 0; r < kRegistersEachBlockRead; ++r)
            EXPECT_EQ(out[2 * r] << 8 | out[2 * r + 1], first + r) << "register " << first + r;
        return request::Failure::kNone;
    }
    const int first = 100 + 10 * i;
    uint8_t data[20] = {};
    request::Failure failure;
    if (request::ReadHolding(&link, static_cast<uint16_t>(first), 10, data, sizeof data, nullptr, &failure) !=
        sizeof data)
        return failure.kind;
    for (int r = 0; r < 10; ++r) EXPECT_EQ(data[2 * r] << 8 | data[2 * r + 1], first + r) << "register " << first + r;
    return request::Failure::kNone;
}

class LateAnswers : public testing::TestWithParam<LateCase> {};

}  // namespace

// A slave answers its next few requests late, in order: by less than the
// link's wait, by one to two waits, or by several; each on its own timer or
// one at a time. Or one request is lost, and the slave answers no read but of
// holding registers. Every read in a row is right or fails naming why (no
// reply came, it came late, or an earlier link's answers were still due),
// never with another read's registers, also on a link opened while the late
// answers of another still come; and once the slave answers in time again, a
// read is right again.
TEST_P(LateAnswers, EveryReadIsRightOrFailsWithItsReason) {
    const LateCase c = GetParam();
    constexpr int kWaitMs = 100;
    constexpr int kLateReplies = 4;
    constexpr int kReads = 6;
    constexpr int kMostReadsUntilRight = 30;
    auto peer = StartPeer(c.line);
    for (int r = 0; r < LibmodbusSlave::kRegisters; ++r) peer->slave->registers()[r] = static_cast<uint16_t>(r);
    auto link = std::make_unique<CModbusR>(&peer->param);
    ASSERT_EQ(link->OpenModbusR(), 0);
    link->SetReplyTimeout(kWaitMs);
    if (c.onlyHolding) peer->slave->IgnoreFunctions({1, 2, 4});
    if (c.latePercent == kLost) {
        peer->slave->LoseRequests(1);
    } else {
        peer->slave->DelayReplies(kWaitMs * c.latePercent / 100, kLateReplies, c.slave);
    }
    using K = request::Failure;
    const auto readIsRightOrSaysWhy = [&](int i) {
        SCOPED_TRACE(testing::Message() << "read " << i);
        const K::Kind why = ReadNumber(*link, c.blocks, i);
        EXPECT_TRUE(why == K::kNone || why == K::kNoReply || why == K::kLate || why == K::kOutOfStep)
            << "failed for " << why;
        return why == K::kNone;
    };
    for (int i = 0; i < kReads; ++i) {
        if (c.anotherLink && i == kReads / 2) {
            link = std::make_unique<CModbusR>(&peer->param);
            ASSERT_EQ(link->OpenModbusR(), 0);
            link->SetReplyTimeout(kWaitMs);
        }
        readIsRightOrSaysWhy(i);
    }
    bool right = false;
    for (int i = kReads; i < kReads + kMostReadsUntilRight && !right; ++i) right = readIsRightOrSaysWhy(i);
    EXPECT_TRUE(right) << "no read was right once the slave answered in time again";
}

INSTANTIATE_TEST_SUITE_P(Serial, LateAnswers, testing::ValuesIn(LateCases(PeerLine::kSerial)), LateCaseName);
INSTANTIATE_TEST_SUITE_P(Tcp, LateAnswers, testing::ValuesIn(LateCases(PeerLine::kTcp)), LateCaseName);

// An instrument that answers only reads of holding registers is silent for a
// while, polled all the time, then answers again: the first read of other
// registers after the outage needs no more than its own exchange and the one
// that brings the line in step. An outage is no answer's time: nothing of it
// holds the line afterwards.
TEST(SerialLateAnswers, AfterAnOutageTheNextReadOfOtherRegistersComesWithinTwoWaits) {
    constexpr int kWaitMs = 500;
    auto peer = StartPeer(PeerLine::kSerial);
    for (int r = 0; r < LibmodbusSlave::kRegisters; ++r) peer->slave->registers()[r] = static_cast<uint16_t>(r);
    peer->slave->IgnoreFunctions({1, 2, 4});
    CModbusR link(&peer->param);
    ASSERT_EQ(link.OpenModbusR(), 0);
    link.SetReplyTimeout(kWaitMs);
    uint8_t data[20];
    ASSERT_EQ(request::ReadHolding(&link, 0, 10, data, sizeof data), 20);
    link.SetReplyTimeout(50);  // polled often while silent
    peer->slave->LoseRequests(1 << 30);
    for (int i = 0; i < 30; ++i)
        request::ReadHolding(&link, static_cast<uint16_t>(10 * (i % 4)), 10, data, sizeof data);
    peer->slave->LoseRequests(0);
    link.SetReplyTimeout(kWaitMs);
    const auto start = std::chrono::steady_clock::now();
    request::Failure failure;
    EXPECT_EQ(request::ReadHolding(&link, 500, 10, data, sizeof data, nullptr, &failure), 20) << failure.kind;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2 * kWaitMs));
    EXPECT_EQ(data[0] << 8 | data[1], 500);
}

TEST(SerialLink, APortInUseIsRefused) {
    SocatPtyPair pty;
    CModbusR::_tagCommParam param{};
    param.Type = 0;
    param.Baudrate = 9600;
    std::snprintf(param.COM, sizeof param.COM, "%s", pty.second().c_str());
    CModbusR first(&param), second(&param);
    ASSERT_EQ(first.OpenModbusR(), 0);
    EXPECT_EQ(first.LastOpenError(), 0);
    EXPECT_EQ(second.OpenModbusR(), CModbusR::kSerialFailed);
    EXPECT_EQ(second.LastOpenError(), EBUSY) << "the system's reason, for the user";
    first.CloseModbusR();
    EXPECT_EQ(second.OpenModbusR(), 0) << "the port is free again once closed";
    EXPECT_EQ(second.LastOpenError(), 0);
}

TEST(SerialLink, NamesThatAreNoSerialPortAreRefused) {
    const struct {
        const char* name;
        int reason;
    } cases[] = {{"/etc/passwd", ENOTTY},
                 {"/dev/null", ENOTTY},
                 {"/dev/../etc/passwd", ENOTTY},
                 {"", ENOTTY},
                 {"/dev/ttyNoSuchPort", ENOENT}};
    for (const auto& [name, reason] : cases) {
        CModbusR::_tagCommParam param{};
        param.Type = 0;
        param.Baudrate = 9600;
        std::snprintf(param.COM, sizeof param.COM, "%s", name);
        CModbusR link;
        EXPECT_EQ(link.OpenModbusR(&param), CModbusR::kSerialFailed) << name;
        EXPECT_EQ(link.LastOpenError(), reason) << name;
        EXPECT_EQ(link.IsOpen(), 0);
        uint8_t frame[] = {1, 3, 0, 0, 0, 1};
        EXPECT_EQ(link.WriteComm(frame, 6), -1) << "no port: nothing is written";
    }
}

TEST(TcpLink, FailuresToConnect) {
    CModbusR::_tagCommParam param{};
    param.Type = 1;
    param.TCPMode = 1;
    param.TCPPort = 502;
    std::snprintf(param.StrDomain, sizeof param.StrDomain, "no such host!");
    CModbusR unresolvable(&param);
    EXPECT_EQ(unresolvable.OpenModbusR(), CModbusR::kTcpFailed);
    EXPECT_EQ(unresolvable.LastOpenError(), EHOSTUNREACH);

    LibmodbusSlave closedSoon;  // a port that was free a moment ago
    const int port = closedSoon.port();
    param.TCPMode = 0;
    std::snprintf(param.StrIP, sizeof param.StrIP, "127.0.0.1");
    param.TCPPort = 0;
    CModbusR badPort(&param);
    EXPECT_EQ(badPort.OpenModbusR(), CModbusR::kTcpFailed);
    EXPECT_EQ(badPort.LastOpenError(), EINVAL);
    param.TCPPort = port;
    CModbusR fine(&param);
    EXPECT_EQ(fine.OpenModbusR(), 0);
    EXPECT_EQ(fine.GetIndentityStr(), "127.0.0.1:" + std::to_string(port));

    // Nobody listens on a port that was free a moment ago.
    param.TCPPort = testing_support::UnusedLoopbackPort();
    CModbusR refused(&param);
    EXPECT_EQ(refused.OpenModbusR(), CModbusR::kTcpFailed);
    EXPECT_EQ(refused.LastOpenError(), ECONNREFUSED);
}

// A connect to a listener whose queue is full waits for its time-out; a stop
// abandons it from another thread.
TEST(TcpLink, AnAbandonedConnectEndsAtOnce) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    const int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(connect(filler, reinterpret_cast<sockaddr*>(&at), sizeof at), 0) << "the queue's one place";

    CModbusR::_tagCommParam param{};
    param.Type = 1;
    std::snprintf(param.StrIP, sizeof param.StrIP, "127.0.0.1");
    param.TCPPort = ntohs(at.sin_port);
    CModbusR link(&param);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        link.AbandonWaits();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.OpenModbusR(), CModbusR::kTcpFailed);
    const auto waited = std::chrono::steady_clock::now() - start;
    stopper.join();
    EXPECT_EQ(link.LastOpenError(), ECANCELED);
    EXPECT_LT(waited, std::chrono::milliseconds(1500)) << "the connect's 3 s were not waited out";
    close(filler);
    close(listener);
}

TEST(Link, OtherLinkTypesOpenNothing) {
    CModbusR::_tagCommParam param{};
    param.Type = 7;
    param.Addr = 9;
    CModbusR link;
    EXPECT_EQ(link.OpenModbusR(&param), 0);
    EXPECT_EQ(link.IsOpen(), 0);
    EXPECT_EQ(link.GetDevAddr(), 9);
    uint8_t frame[] = {1, 3, 0, 0, 0, 1};
    EXPECT_EQ(link.WriteComm(frame, 6), 0);
    EXPECT_EQ(link.ReadComm(frame, 6), 0);
    EXPECT_EQ(link.CloseModbusR(), 0);
}

TEST(Link, IdentityAndMoves) {
    SocatPtyPair pty;
    LibmodbusSlave slave(pty.first());
    CModbusR::_tagCommParam param{};
    param.Type = 0;
    param.Addr = 4;
    param.Baudrate = 9600;
    std::snprintf(param.COM, sizeof param.COM, "%s", pty.second().c_str());
    CModbusR link(&param);
    EXPECT_EQ(link.GetDevAddr(), 4);
    link.SetEquipIdentity(1, 60);
    EXPECT_EQ(link._nDevAddr, 1);
    EXPECT_EQ(link._nReadInt, 60);
    ASSERT_EQ(link.OpenModbusR(), 0);

    CModbusR moved(std::move(link));
    EXPECT_EQ(link.IsOpen(), 0);
    EXPECT_EQ(moved.IsOpen(), 1);
    EXPECT_EQ(moved.GetDevAddr(), 1);
    EXPECT_EQ(Exchange(moved, ReadHolding(0, 1)).size(), 5u);
}

TEST(SerialLink, MarkAndSpaceParityReachTheLine) {
    struct Case {
        int parity;
        bool odd;  // mark: the stick parity bit is 1
        const char* identity;
    } cases[] = {{3, true, "9600,M,8,1"}, {4, false, "9600,S,8,1"}};
    for (const auto& c : cases) {
        SocatPtyPair pty;
        LibmodbusSlave slave(pty.first());
        // Our own descriptor on the link's terminal shows the modes the link set.
        const int watch = open(pty.second().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(watch, 0);
        CModbusR::_tagCommParam param{};
        param.Type = 0;
        param.Baudrate = 9600;
        param.Parity = c.parity;
        std::snprintf(param.COM, sizeof param.COM, "%s", pty.second().c_str());
        CModbusR link(&param);
        ASSERT_EQ(link.OpenModbusR(), 0);
        termios tio{};
        ASSERT_EQ(tcgetattr(watch, &tio), 0);
        // A pseudo-terminal drops PARENB itself; the stick bits it keeps.
        EXPECT_TRUE(tio.c_cflag & CMSPAR) << c.parity;
        EXPECT_EQ((tio.c_cflag & PARODD) != 0, c.odd) << c.parity;
        EXPECT_TRUE(link.GetIndentityStr().ends_with(c.identity)) << link.GetIndentityStr();
        EXPECT_EQ(Exchange(link, ReadHolding(0, 1)).size(), 5u) << "a pty carries any parity";
        close(watch);
    }
}

// Opening a device is already using it (a FIFO's reader wakes, some devices act
// on open): a name that is no terminal is refused before it is opened.
TEST(SerialLink, NamesThatAreNoTerminalAreNeverOpened) {
    const std::string base = "/dev/shm/taveric-port-" + std::to_string(getpid());
    const std::string file = base + "-file", fifo = base + "-fifo";
    if (!std::ofstream(file) || mkfifo(fifo.c_str(), 0600) != 0) {
        std::remove(file.c_str());
        GTEST_SKIP() << "no writable /dev/shm";
    }
    const int notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(notify, 0);
    for (const std::string& name : {file, fifo}) {
        ASSERT_GE(inotify_add_watch(notify, name.c_str(), IN_OPEN), 0);
        CModbusR::_tagCommParam param{};
        param.Type = 0;
        param.Baudrate = 9600;
        std::snprintf(param.COM, sizeof param.COM, "%s", name.c_str());
        CModbusR link;
        EXPECT_EQ(link.OpenModbusR(&param), CModbusR::kSerialFailed) << name;
    }
    char events[4096];
    EXPECT_EQ(read(notify, events, sizeof events), -1) << "a name that is no terminal was opened";
    EXPECT_EQ(errno, EAGAIN);
    close(notify);
    std::remove(file.c_str());
    std::remove(fifo.c_str());
}
