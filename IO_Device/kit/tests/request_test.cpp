// The request helper against the simulator over the real link: which replies
// count, how often a request is sent, and what never reaches the line.
#include <gtest/gtest.h>

#include <vector>

#include "module_host.h"
#include "module_request.h"

using module_host::Line;
using module_host::SimBench;
using qz_kit::ReplyRule;

namespace {

// The high byte tells the tables apart, 0x11 for holding and 0x22 for input registers, and the low
// byte is the register's index, so a read from the wrong place shows in the data.
void GenericSlave(sim::Slave& slave) {
    for (uint16_t i = 0; i < 8; ++i) slave.holdingRegisters()[i] = static_cast<uint16_t>(0x1100 + i);
    for (uint16_t i = 0; i < 8; ++i) slave.inputRegisters()[i] = static_cast<uint16_t>(0x2200 + i);
}

// Every test of this fixture runs once over the pseudo-terminal and once over TCP.
class RequestOnLine : public testing::TestWithParam<Line> {};

struct FaultCase {
    const char* name;
    sim::Fault fault;
    int expectedRequests;  // sent before the helper gives up (or succeeds)
    bool counts;
};

}  // namespace

// Three registers from index 2 give six bytes, high byte first: 0x1102 arrives as 0x11, 0x02.
TEST_P(RequestOnLine, ReadsGiveTheDataBytesInOrder) {
    SimBench bench(GetParam(), GenericSlave);
    uint8_t out[16] = {};
    ASSERT_EQ(qz_kit::ReadHolding(&bench.link, 2, 3, out, sizeof out), 6);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 6), (std::vector<uint8_t>{0x11, 0x02, 0x11, 0x03, 0x11, 0x04}));
    ASSERT_EQ(qz_kit::ReadInput(&bench.link, 0, 1, out, sizeof out), 2);
    EXPECT_EQ(out[0], 0x22);
    EXPECT_EQ(out[1], 0x00);
}

// A fault's last number is how many replies it spoils. Three spoiled replies use up all the tries;
// a single one leaves the second try good, so two requests give the four data bytes.
TEST_P(RequestOnLine, FaultyRepliesNeverCountAndAreTriedThreeTimes) {
    const FaultCase cases[] = {
        {"exception", {sim::Fault::kExceptionReply, 0, sim::kIllegalDataAddress, 3}, 3, false},
        {"short", {sim::Fault::kShortReply, 0, 0, 3}, 3, false},
        {"wrong address", {sim::Fault::kWrongAddress, 0, 0, 3}, 3, false},
        {"silence", {sim::Fault::kSilence, 0, 0, 3}, 3, false},
        {"one bad then good", {sim::Fault::kExceptionReply, 0, sim::kIllegalDataValue, 1}, 2, true},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bench for each case starts the request count at zero and carries over no unused
        // fault.
        SimBench bench(GetParam(), GenericSlave);
        // Silence costs the full timeout on each of the three tries, so it is set below the
        // bench's 1000.
        bench.link.SetReplyTimeout(300);
        bench.server->Inject(c.fault);
        uint8_t out[4] = {};
        EXPECT_EQ(qz_kit::ReadHolding(&bench.link, 0, 2, out, sizeof out), c.counts ? 4 : 0);
        EXPECT_EQ(bench.server->RequestsReceived(), c.expectedRequests);
    }
}

// The reply is seven bytes long. kByteCount is compared with the count byte, 4, and must match
// exactly, while kFixedLength and kAtLeast are compared with the whole length. A reply that passes
// is answered with 7, not with its data bytes.
TEST_P(RequestOnLine, ReplyRulesCheckTheLength) {
    SimBench bench(GetParam(), GenericSlave);
    const uint8_t frame[] = {1, 0x03, 0x00, 0x00, 0x00, 0x02};  // reply: 1, 3, 4, four bytes
    struct Case {
        ReplyRule rule;
        int expected;
    } cases[] = {
        {{ReplyRule::kByteCount, 4}, 7},   {{ReplyRule::kByteCount, 6}, 0},   {{ReplyRule::kByteCount, 2}, 0},
        {{ReplyRule::kFixedLength, 7}, 7}, {{ReplyRule::kFixedLength, 8}, 0}, {{ReplyRule::kAtLeast, 7}, 7},
        {{ReplyRule::kAtLeast, 8}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.rule.kind << " length " << c.rule.length);
        uint8_t reply[32] = {};
        EXPECT_EQ(qz_kit::Request(&bench.link, frame, sizeof frame, reply, sizeof reply, c.rule, 1), c.expected);
    }
    // A smaller reply buffer gets the head of the reply.
    uint8_t head[3] = {};
    // The rule is judged on the whole reply although only three bytes fit, and the result is the
    // number of bytes stored.
    EXPECT_EQ(qz_kit::Request(&bench.link, frame, sizeof frame, head, sizeof head, {ReplyRule::kByteCount, 4}), 3);
    EXPECT_EQ(head[2], 4);
}

// The handler answers with the function byte alone, so the reply is two bytes with its address.
// That meets the rule's minimum of 2 and must still be refused, because it carries no data.
TEST_P(RequestOnLine, AReplyOfAddressAndFunctionAloneNeverCounts) {
    SimBench bench(GetParam(), GenericSlave);
    bench.slave.setHandler(0x41,
                           [](sim::Slave&, const sim::Bytes&) { return std::optional<sim::Bytes>(sim::Bytes{0x41}); });
    const uint8_t frame[] = {1, 0x41, 0x00, 0x00};
    uint8_t reply[8] = {};
    EXPECT_EQ(qz_kit::Request(&bench.link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kAtLeast, 2}, 1), 0);
}

// Modbus allows at most 125 registers or 2000 bits in one read, so 126 and 2001 are each one too
// many. The buffer case needs 8 bytes for four registers and offers 7.
TEST_P(RequestOnLine, ImpossibleReadsAreNotSent) {
    SimBench bench(GetParam(), GenericSlave);
    uint8_t out[300] = {};
    EXPECT_EQ(qz_kit::ReadHolding(&bench.link, 0, 126, out, sizeof out), 0);  // beyond the maximum
    EXPECT_EQ(qz_kit::ReadInput(&bench.link, 0, 0, out, sizeof out), 0);
    EXPECT_EQ(qz_kit::ReadBits(&bench.link, 0, 2001, out, sizeof out), 0);
    EXPECT_EQ(qz_kit::ReadHolding(&bench.link, 0, 4, out, 7), 0);                        // does not fit out
    EXPECT_FALSE(qz_kit::ReadRegisterBlocks(&bench.link, 0x03, 0, 3, out, sizeof out));  // odd byte count
    bench.link.CloseModbusR();
    EXPECT_EQ(qz_kit::ReadHolding(&bench.link, 0, 1, out, sizeof out), 0);
    // One check covers all the calls above, including the read on the closed link.
    EXPECT_EQ(bench.server->RequestsReceived(), 0);
    EXPECT_EQ(qz_kit::ReadHolding(nullptr, 0, 1, out, sizeof out), 0);
}

// 300 bytes are 150 registers, read as 240 bytes and then 60. Registers 10 to 159 hold 0 to 149,
// so each pair is a zero and its own index, and a gap or overlap at the split would show from
// index 120 on.
TEST_P(RequestOnLine, BlockReadsSplitAt240Bytes) {
    SimBench bench(GetParam(), [](sim::Slave& slave) {
        for (uint16_t i = 0; i < 200; ++i) slave.holdingRegisters()[10 + i] = i;
    });
    std::vector<uint8_t> out(400);
    ASSERT_TRUE(qz_kit::ReadRegisterBlocks(&bench.link, 0x03, 10, 300, out.data(), static_cast<int>(out.size())));
    EXPECT_EQ(bench.server->RequestsReceived(), 2);
    for (int i = 0; i < 150; ++i) {
        ASSERT_EQ(out[2 * i], 0) << i;
        ASSERT_EQ(out[2 * i + 1], i) << i;
    }
}

// The line's name becomes the test's suffix, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lines, RequestOnLine, testing::Values(Line::kSerial, Line::kTcp),
                         [](const auto& info) { return module_host::LineName(info.param); });
