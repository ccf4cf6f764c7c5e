// How requests are cut from what clients write, end to end: a raw client on the
// pseudo-terminal or on TCP writes bytes as a table says and reads the replies.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <thread>

#include "sim/server.h"
#include "test_support.h"

namespace {

using simtest::Bytes;
using simtest::milliseconds;
using simtest::RawClient;
using simtest::ReadPdu;
using simtest::ReadReplyPdu;
using simtest::RtuFrame;
using simtest::TcpFrame;

// Drives the simulator's servers with raw bytes and checks exactly which bytes return. Each
// WireCase row lists the writes and the one expected byte stream. The RtuFraming and TcpFraming
// suites start a fresh slave and server for each row and hand a connected client to Play, which
// sends, compares, and then listens for surplus. The remaining tests cover what a row cannot
// express: reopening the terminal, its modes, several TCP clients at once, and a header that ends
// a connection.
struct WireCase {
    const char* name;
    std::vector<Bytes> writes;  // written in turn, pauseMs apart
    int pauseMs;
    Bytes expected;  // every byte that comes back
};

void PrintTo(const WireCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const testing::TestParamInfo<WireCase>& info) { return info.param.name; }

// Takes the first part by value, so the shared request constants passed in stay unchanged.
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Half-open range: Cut(f, 0, 3) and Cut(f, 3, 8) together give all of an 8-byte frame. The caller
// keeps from <= to <= size, as nothing here checks it.
Bytes Cut(const Bytes& bytes, size_t from, size_t to) { return Bytes(bytes.begin() + from, bytes.begin() + to); }
// Flips one bit of the last byte, which in an RTU frame belongs to the CRC. Address, function and
// data stay valid, so only the check can cause the frame to be dropped. The frame must not be
// empty.
Bytes BadCheck(Bytes frame) {
    frame.back() ^= 0x01;
    return frame;
}

void Play(RawClient& client, const WireCase& c) {
    for (size_t i = 0; i < c.writes.size(); ++i) {
        // No wait before the first write. With pauseMs 0 the writes follow each other directly, so
        // no silence between them is guaranteed.
        if (i > 0 && c.pauseMs > 0) std::this_thread::sleep_for(milliseconds(c.pauseMs));
        client.Send(c.writes[i]);
    }
    EXPECT_EQ(client.Receive(c.expected.size()), c.expected);
    // Nothing else: no reply to what had to stay unanswered.
    EXPECT_EQ(client.ReceiveFor(milliseconds(200)), Bytes{});
}

// Must stay above the reply constants, which are built from it during static initialisation, in
// order of definition. The two values differ so that a read of register 1 alone is distinguishable
// from a read of register 0.
const std::vector<uint16_t> kHolding{0x1111, 0x2222};

// --- RTU on the pseudo-terminal ---

class RtuFraming : public testing::TestWithParam<WireCase> {};

TEST_P(RtuFraming, AnswersWhatTheTableSays) {
    sim::Slave slave;
    slave.writeHolding(0, kHolding);
    // Differs from holding register 0, so a function 4 request answered from the holding registers
    // would fail.
    slave.writeInput(0, {0x0A0B});
    auto server = sim::Server::StartPty(slave);
    // A serial line at 1200 baud tolerates pauses of 29 ms inside a frame, so a
    // test thread that is scheduled late between two writes does not cut one.
    server->SetPacingBaud(1200);
    RawClient client = RawClient::OpenPty(simtest::PtyPath(*server));
    Play(client, GetParam());
}

// Eight bytes: address 01, function 03, start 00 00, count 00 02, and two CRC bytes. The cut at 3
// in the table therefore falls inside the start address.
const Bytes kRtuRead = RtuFrame(1, ReadPdu(3, 0, 2));
const Bytes kRtuReadReply = RtuFrame(1, ReadReplyPdu(3, kHolding));

// Where a bad or foreign frame is followed by kRtuRead with pause 0, the good request must be
// found without relying on silence. The junk case instead waits 300 ms, well beyond the 29 ms
// tolerance, so the junk has ended before the request starts. The broadcast is seen to run because
// the read after it returns 77. Function 0x41 comes back as 0xC1, the function with its top bit
// set, and exception code 1.
INSTANTIATE_TEST_SUITE_P(
    Table, RtuFraming,
    testing::Values(WireCase{"SplitAcrossTwoWrites", {Cut(kRtuRead, 0, 3), Cut(kRtuRead, 3, 8)}, 0, kRtuReadReply},
                    WireCase{"TwoBackToBack",
                             {Join(kRtuRead, RtuFrame(1, ReadPdu(4, 0, 1)))},
                             0,
                             Join(kRtuReadReply, RtuFrame(1, ReadReplyPdu(4, {0x0A0B})))},
                    WireCase{"JunkBeforeRequest", {{0x00, 0xFF, 0x13, 0x37}, kRtuRead}, 300, kRtuReadReply},
                    WireCase{"OtherAddressIgnored", {RtuFrame(2, ReadPdu(3, 0, 2)), kRtuRead}, 0, kRtuReadReply},
                    WireCase{"BroadcastRunsUnanswered",
                             {RtuFrame(0, simtest::WriteSinglePdu(5, 77)), RtuFrame(1, ReadPdu(3, 5, 1))},
                             0,
                             RtuFrame(1, ReadReplyPdu(3, {77}))},
                    WireCase{"BadCheckDropped", {BadCheck(kRtuRead), kRtuRead}, 0, kRtuReadReply},
                    WireCase{
                        "UnknownFunctionEndsOnSilence", {RtuFrame(1, {0x41, 1, 2})}, 0, RtuFrame(1, {0xC1, 0x01})}),
    CaseName);

// The client leaves scope at the end of each round while the server keeps running, so rounds two
// and three depend on the terminal surviving a hang-up. The final count of 3 shows that closing
// and reopening neither loses a request nor adds one.
TEST(RtuLink, ClientMayCloseAndReopenTheTerminal) {
    sim::Slave slave;
    slave.writeHolding(0, kHolding);
    auto server = sim::Server::StartPty(slave);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        RawClient client = RawClient::OpenPty(simtest::PtyPath(*server));
        client.Send(kRtuRead);
        EXPECT_EQ(client.Receive(kRtuReadReply.size()), kRtuReadReply);
    }
    EXPECT_EQ(server->RequestsReceived(), 3);
}

TEST(RtuLink, TerminalIsRawWithoutTheClientsHelp) {
    // A client that leaves the terminal modes alone: with the default cooked
    // modes, LF/CR bytes would be translated, echoed, or held until a newline.
    sim::Slave slave;
    // Address and values consist of CR and LF bytes. The reply also carries 0x03 and 0x04, the
    // usual interrupt and end-of-file characters of a cooked terminal, as function code and byte
    // count.
    slave.writeHolding(0x0A0D, {0x0D0A, 0x0A0A});
    auto server = sim::Server::StartPty(slave);
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    const int fd = open(simtest::PtyPath(*server).c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const Bytes request = RtuFrame(1, ReadPdu(3, 0x0A0D, 2));
    const Bytes reply = RtuFrame(1, ReadReplyPdu(3, {0x0D0A, 0x0A0A}));
    ASSERT_EQ(write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
    Bytes received;
    const auto until = simtest::Clock::now() + milliseconds(5000);
    // The reply may arrive in pieces, so chunks are collected until its full length is reached.
    // Each poll waits at most 100 ms, which lets the loop notice the 5 s limit even when nothing
    // arrives.
    while (received.size() < reply.size() && simtest::Clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        uint8_t chunk[64];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) received.insert(received.end(), chunk, chunk + n);
    }
    close(fd);
    EXPECT_EQ(received, reply);
}

// --- Modbus TCP ---

class TcpFraming : public testing::TestWithParam<WireCase> {};

TEST_P(TcpFraming, AnswersWhatTheTableSays) {
    sim::Slave slave;
    slave.writeHolding(0, kHolding);
    auto server = sim::Server::StartTcp(slave);
    RawClient client = RawClient::ConnectTcp(simtest::TcpPort(*server));
    Play(client, GetParam());
}

// Twelve bytes: transaction 01 02, protocol 00 00, length 00 06, unit 01, then the five PDU bytes.
// The length counts the unit and the PDU.
const Bytes kTcpRead = TcpFrame(0x0102, 1, ReadPdu(3, 0, 2));
const Bytes kTcpReadReply = TcpFrame(0x0102, 1, ReadReplyPdu(3, kHolding));

// A cut at 4 separates the protocol field from the length; a cut at 9 leaves the 7-byte header and
// two PDU bytes in the first write. Different transaction numbers show that each reply carries its
// own request's number. Where a request is to be ignored, kTcpRead follows on the same connection,
// which must therefore stay open and in step.
INSTANTIATE_TEST_SUITE_P(
    Table, TcpFraming,
    testing::Values(
        WireCase{"SplitInsideTheHeader", {Cut(kTcpRead, 0, 4), Cut(kTcpRead, 4, 12)}, 100, kTcpReadReply},
        WireCase{"SplitInsideThePdu", {Cut(kTcpRead, 0, 9), Cut(kTcpRead, 9, 12)}, 100, kTcpReadReply},
        WireCase{"TwoBackToBack",
                 {Join(kTcpRead, TcpFrame(0x0103, 1, ReadPdu(3, 1, 1)))},
                 0,
                 Join(kTcpReadReply, TcpFrame(0x0103, 1, ReadReplyPdu(3, {0x2222})))},
        WireCase{
            "UnitFFAnswered", {TcpFrame(7, 0xFF, ReadPdu(3, 0, 2))}, 0, TcpFrame(7, 0xFF, ReadReplyPdu(3, kHolding))},
        WireCase{"OtherUnitIgnored", {TcpFrame(1, 2, ReadPdu(3, 0, 2)), kTcpRead}, 0, kTcpReadReply},
        WireCase{"ForeignProtocolIgnored", {TcpFrame(1, 1, ReadPdu(3, 0, 2), 1), kTcpRead}, 0, kTcpReadReply}),
    CaseName);

TEST(TcpLink, ServesClientsThatComeAndGo) {
    sim::Slave slave;
    slave.writeHolding(0, kHolding);
    auto server = sim::Server::StartTcp(slave);
    const uint16_t port = simtest::TcpPort(*server);
    auto exchange = [](RawClient& client) {
        client.Send(kTcpRead);
        EXPECT_EQ(client.Receive(kTcpReadReply.size()), kTcpReadReply);
    };
    {
        // Two at once, served in any order.
        RawClient first = RawClient::ConnectTcp(port);
        RawClient second = RawClient::ConnectTcp(port);
        // The later connection asks first while the earlier one is open and idle, so a server that
        // finished one client before turning to the next would fail here.
        exchange(second);
        exchange(first);
    }  // both leave
    RawClient later = RawClient::ConnectTcp(port);
    exchange(later);
}

TEST(TcpLink, ImpossibleLengthClosesOnlyThatConnection) {
    sim::Slave slave;
    slave.writeHolding(0, kHolding);
    auto server = sim::Server::StartTcp(slave);
    const uint16_t port = simtest::TcpPort(*server);
    RawClient bystander = RawClient::ConnectTcp(port);
    RawClient garbled = RawClient::ConnectTcp(port);
    // The length field says 0x1234, or 4660 bytes, while Modbus TCP allows at most 254 for unit
    // and PDU. With a false length there is no telling where the next frame starts.
    garbled.Send({0, 1, 0, 0, 0x12, 0x34, 1, 3, 0, 0, 0, 1});
    // Waiting for the close first means the bystander's exchange runs after the other connection
    // has ended.
    EXPECT_TRUE(garbled.SeesEndOfFile());
    bystander.Send(kTcpRead);
    EXPECT_EQ(bystander.Receive(kTcpReadReply.size()), kTcpReadReply);
}

}  // namespace
