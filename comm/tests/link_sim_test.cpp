// Our link against the simulated instrument with injected faults, over a
// pseudo-terminal and over loopback TCP: each fault gives its documented
// result, and the exchange after it works again.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
