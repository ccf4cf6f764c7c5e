// Our link against the simulated instrument with injected faults, over a
// pseudo-terminal and over loopback TCP: each fault gives its documented
// result, and the exchange after it works again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "modbus_r.h"
#include "sim/server.h"
#include "sim/slave.h"
#include "sim_link.h"

using Bytes = std::vector<uint8_t>;

namespace {

enum class Line { kSerial, kTcp };

// Results of ReadComm for a reply that never came, on each line.
int NoReply(Line line) { return line == Line::kSerial ? 0 : -1; }

struct Bench {
    sim::Slave slave;
    std::unique_ptr<sim::Server> server;
    CModbusR link;

    explicit Bench(Line line) {
        for (uint16_t i = 0; i < 10; ++i) slave.writeHolding(i, {uint16_t(0x0100 + i)});
        server = line == Line::kSerial ? sim::Server::StartPty(slave) : sim::Server::StartTcp(slave);
        testing_support::OpenLinkTo(link, *server, 1, 9600);
        // Long enough for every reply here, short enough that a missing one is
        // not waited for long.
        link.SetReplyTimeout(800);
    }

    // Sends a request and returns ReadComm's result, the reply in `reply`.
    int Exchange(const Bytes& request, Bytes& reply) {
        reply.assign(600, 0);
        if (link.WriteComm(request.data(), int(request.size())) <= 0) return -100;
        const int n = link.ReadComm(reply.data(), int(reply.size()));
        reply.resize(n > 0 ? size_t(n) : 0);
        return n;
    }
};

const Bytes kReadTen = {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A};

Bytes ExpectedTen(uint8_t address = 0x01) {
    Bytes b = {address, 0x03, 20};
    for (int i = 0; i < 10; ++i) {
        b.push_back(0x01);
        b.push_back(uint8_t(i));
    }
    return b;
}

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
        {"wrong transaction id", {sim::Fault::kWrongTransactionId}, false, true, 0, {}},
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

TEST_P(LinkFaults, ReplyWhoseLengthOnlyTheLineTellsEndsAtSilence) {
    Bench bench(GetParam());
    const Bytes identity = {0x41, 'Z', 'M', '4', '4', '7', '4', '4', 0, 0};
    bench.slave.setHandler(0x41, [&](sim::Slave&, const sim::Bytes&) { return std::optional<sim::Bytes>(identity); });
    bench.server->SetPacingBaud(9600);
    Bytes reply;
    ASSERT_EQ(bench.Exchange({0x01, 0x41, 0x00, 0x00}, reply), 11);
    EXPECT_EQ(reply[0], 0x01);
    EXPECT_EQ(Bytes(reply.begin() + 1, reply.end()), identity);
    EXPECT_EQ(bench.Exchange(kReadTen, reply), 23) << "paced standard reply";
    EXPECT_EQ(reply, ExpectedTen());
}

TEST_P(LinkFaults, StaleInputIsDiscardedBeforeARequest) {
    Bench bench(GetParam());
    Bytes reply;
    // A reply that arrives after the link gave up on it...
    bench.server->Inject({sim::Fault::kLateReply, 1200});
    EXPECT_EQ(bench.Exchange(kReadTen, reply), NoReply(GetParam()));
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    // ...is not taken for the reply to the next request, which asks for less.
    ASSERT_EQ(bench.Exchange({0x01, 0x03, 0x00, 0x00, 0x00, 0x01}, reply), 5);
    EXPECT_EQ(reply, (Bytes{0x01, 0x03, 0x02, 0x01, 0x00}));
}

INSTANTIATE_TEST_SUITE_P(Lines, LinkFaults, testing::Values(Line::kSerial, Line::kTcp),
                         [](const testing::TestParamInfo<Line>& info) {
                             return info.param == Line::kSerial ? "Serial" : "Tcp";
                         });
