// Requests against the simulator over the real link: which replies count, how
// often a request is sent, exception codes, and what never reaches the line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "crc/crc16_modbus.h"
#include "modbus_r.h"
#include "request/identity.h"
#include "request/register_reads.h"
#include "request/register_writes.h"
#include "request/request.h"
#include "sim/personalities.h"
#include "sim/server.h"
#include "sim/slave.h"
#include "sim_link.h"

namespace {

using request::ReplyRule;

enum class Line { kSerial, kTcp };

// A generic slave at address 1 with recognisable registers, and our link to it.
struct Bench {
    explicit Bench(Line line) {
        for (uint16_t i = 0; i < 8; ++i) slave.holdingRegisters()[i] = static_cast<uint16_t>(0x1100 + i);
        for (uint16_t i = 0; i < 8; ++i) slave.inputRegisters()[i] = static_cast<uint16_t>(0x2200 + i);
        server = line == Line::kSerial ? sim::Server::StartPty(slave) : sim::Server::StartTcp(slave);
        testing_support::OpenLinkTo(link, *server);
        link.SetReplyTimeout(300);
        opened = server->RequestsReceived();
    }
    // The requests the instrument received since the link was opened and
    // in step.
    int Requests() const { return server->RequestsReceived() - opened; }
    sim::Slave slave;
    std::unique_ptr<sim::Server> server;
    CModbusR link;
    int opened = 0;
};

class RequestOnLine : public testing::TestWithParam<Line> {};

TEST_P(RequestOnLine, ReadsGiveTheDataBytesInOrder) {
    Bench bench(GetParam());
    uint8_t out[16] = {};
    ASSERT_EQ(request::ReadHolding(&bench.link, 2, 3, out, sizeof out), 6);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 6), (std::vector<uint8_t>{0x11, 0x02, 0x11, 0x03, 0x11, 0x04}));
    ASSERT_EQ(request::ReadInput(&bench.link, 0, 1, out, sizeof out), 2);
    EXPECT_EQ(out[0], 0x22);
    EXPECT_EQ(out[1], 0x00);
}

TEST_P(RequestOnLine, FaultyRepliesNeverCountAndAreTriedThreeTimes) {
    const struct {
        const char* name;
        sim::Fault fault;
        int expectedRequests;  // sent before the request gives up (or succeeds)
        bool counts;
        int exceptionCode;               // the last exception reply's code the caller learns, 0 none
        request::Failure::Kind failure;  // what the last try met
    } cases[] = {
        {"exception",
         {sim::Fault::kExceptionReply, 0, sim::kIllegalDataAddress, 3},
         3,
         false,
         2,
         request::Failure::kException},
        {"short", {sim::Fault::kShortReply, 0, 0, 3}, 3, false, 0, request::Failure::kMalformed},
        {"wrong address", {sim::Fault::kWrongAddress, 0, 0, 3}, 3, false, 0, request::Failure::kMalformed},
        {"silence", {sim::Fault::kSilence, 0, 0, 3}, 3, false, 0, request::Failure::kNoReply},
        {"one busy then good", {sim::Fault::kExceptionReply, 0, 6, 1}, 2, true, 6, request::Failure::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench(GetParam());
        bench.server->Inject(c.fault);
        const uint8_t frame[] = {1, 0x03, 0x00, 0x00, 0x00, 0x02};
        uint8_t reply[16] = {};
        request::Failure failure;
        EXPECT_EQ(request::Request(&bench.link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kByteCount, 4},
                                   {.failure = &failure}),
                  c.counts ? 7 : 0);
        EXPECT_EQ(bench.Requests(), c.expectedRequests);
        EXPECT_EQ(failure.kind, c.failure);
        EXPECT_EQ(failure.exceptionCode, c.exceptionCode);
    }
    // A closed link is named, and nothing is sent.
    Bench closed(GetParam());
    closed.link.CloseModbusR();
    const uint8_t frame[] = {1, 0x03, 0x00, 0x00, 0x00, 0x02};
    uint8_t reply[16] = {};
    request::Failure failure;
    EXPECT_EQ(request::Request(&closed.link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kByteCount, 4},
                               {.failure = &failure}),
              0);
    EXPECT_EQ(failure.kind, request::Failure::kLinkClosed);
}

TEST_P(RequestOnLine, ReplyRulesCheckTheLength) {
    Bench bench(GetParam());
    const uint8_t frame[] = {1, 0x03, 0x00, 0x00, 0x00, 0x02};  // reply: 1, 3, 4, four bytes
    const struct {
        ReplyRule rule;
        int expected;
    } cases[] = {
        {{ReplyRule::kByteCount, 4}, 7},    {{ReplyRule::kByteCount, 6}, 0},   {{ReplyRule::kByteCount, 2}, 0},
        {{ReplyRule::kByteCount, 4, 3}, 0},  // the count is not at byte 3
        {{ReplyRule::kFixedLength, 7}, 7},  {{ReplyRule::kFixedLength, 8}, 0}, {{ReplyRule::kAtLeast, 7}, 7},
        {{ReplyRule::kAtLeast, 8}, 0},      {{ReplyRule::kZeroStatus}, 0},  // byte 2 is 4, no acknowledgement
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.rule.kind << " length " << c.rule.length);
        uint8_t reply[32] = {};
        EXPECT_EQ(request::Request(&bench.link, frame, sizeof frame, reply, sizeof reply, c.rule, {.tries = 1}),
                  c.expected);
    }
    // A smaller reply buffer gets the head of the reply.
    uint8_t head[3] = {};
    EXPECT_EQ(request::Request(&bench.link, frame, sizeof frame, head, sizeof head, {ReplyRule::kByteCount, 4}), 3);
    EXPECT_EQ(head[2], 4);
}

TEST_P(RequestOnLine, AcknowledgementsAndRepliesOfAddressAndFunctionAlone) {
    Bench bench(GetParam());
    bench.slave.setHandler(0x41,
                           [](sim::Slave&, const sim::Bytes&) { return std::optional<sim::Bytes>(sim::Bytes{0x41}); });
    bench.slave.setHandler(0x42, [](sim::Slave&, const sim::Bytes&) {
        return std::optional<sim::Bytes>(sim::Bytes{0x42, 0});
    });
    bench.slave.setHandler(0x43, [](sim::Slave&, const sim::Bytes&) {
        return std::optional<sim::Bytes>(sim::Bytes{0x43, 1});
    });
    uint8_t reply[8] = {};
    const uint8_t bare[] = {1, 0x41, 0x00, 0x00};
    EXPECT_EQ(request::Request(&bench.link, bare, sizeof bare, reply, sizeof reply, {ReplyRule::kAtLeast, 2}), 0);
    const uint8_t acknowledged[] = {1, 0x42, 0x00};
    EXPECT_EQ(
        request::Request(&bench.link, acknowledged, sizeof acknowledged, reply, sizeof reply, {ReplyRule::kZeroStatus}),
        3);
    const uint8_t refused[] = {1, 0x43, 0x00};
    EXPECT_EQ(request::Request(&bench.link, refused, sizeof refused, reply, sizeof reply, {ReplyRule::kZeroStatus}), 0);
    EXPECT_EQ(bench.Requests(), 3 + 1 + 3);
}

TEST_P(RequestOnLine, APauseBeforeTheReplyIsWaitedEveryTry) {
    Bench bench(GetParam());
    bench.server->Inject({.kind = sim::Fault::kSilence, .count = 1});
    const uint8_t frame[] = {1, 0x03, 0x00, 0x00, 0x00, 0x01};
    uint8_t reply[8] = {};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(request::Request(&bench.link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kByteCount, 2},
                               {.pauseBeforeReply = std::chrono::milliseconds(50)}),
              5);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

TEST_P(RequestOnLine, BlockReadsSplitAt240Bytes) {
    Bench bench(GetParam());
    for (uint16_t i = 0; i < 200; ++i) bench.slave.writeHolding(static_cast<uint16_t>(10 + i), {i});
    std::vector<uint8_t> out(400);
    ASSERT_TRUE(request::ReadRegisterBlocks(&bench.link, 0x03, 10, 300, out.data(), static_cast<int>(out.size())));
    EXPECT_EQ(bench.Requests(), 2);
    for (int i = 0; i < 150; ++i) {
        ASSERT_EQ(out[2 * i], 0) << i;
        ASSERT_EQ(out[2 * i + 1], i) << i;
    }
}

TEST_P(RequestOnLine, ACancelStartsNoFurtherTryNorBlock) {
    const uint8_t frame[] = {1, 0x03, 0x00, 0x00, 0x00, 0x01};
    uint8_t reply[8] = {};
    // Cancelled while the first try waits for a reply that never comes: the
    // other two tries are not sent (the identity request too).
    const std::function<int(CModbusR&, const std::atomic<int>&)> unanswered[] = {
        [&](CModbusR& link, const std::atomic<int>& cancel) {
            return request::Request(&link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kByteCount, 2},
                                    {.cancel = &cancel});
        },
        [](CModbusR& link, const std::atomic<int>& cancel) {
            return static_cast<int>(request::ReadIdentity(&link, &cancel).size());
        },
    };
    for (const auto& ask : unanswered) {
        Bench bench(GetParam());
        bench.server->Inject({.kind = sim::Fault::kSilence, .count = 3});
        std::atomic<int> cancel{0};
        std::thread user([&] {
            while (bench.Requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            cancel = 1;
        });
        EXPECT_EQ(ask(bench.link, cancel), 0);
        user.join();
        EXPECT_EQ(bench.Requests(), 1);
    }

    // Cancelled while the first block is answered: the second is not asked for.
    Bench bench(GetParam());
    std::atomic<int> cancel{0};
    bench.slave.setHandler(0x64, [&cancel](sim::Slave&, const sim::Bytes& pdu) {
        cancel = 1;
        sim::Bytes answer{0x64, static_cast<uint8_t>(2 * pdu[4])};
        answer.resize(answer.size() + 2 * pdu[4], 0);
        return std::optional<sim::Bytes>(answer);
    });
    std::vector<uint8_t> out(400);
    EXPECT_FALSE(
        request::ReadRegisterBlocks(&bench.link, 0x64, 0, 300, out.data(), static_cast<int>(out.size()), &cancel));
    EXPECT_EQ(bench.Requests(), 1);
}

// The link's owner limits the tries of a shared line's requests: a silent
// try ends the request, a garbled answer is tried again, and the tries may be
// fewer than the request asks.
TEST_P(RequestOnLine, TheLinksTryLimitsEndRequestsEarly) {
    const struct {
        const char* name;
        CModbusR::TryLimits limits;
        sim::Fault fault;
        int expectedRequests;
        int result;
    } cases[] = {
        {"silence ends at once", {.silenceEnds = true}, {sim::Fault::kSilence, 0, 0, 3}, 1, 0},
        {"garbled answers are tried again", {.silenceEnds = true}, {sim::Fault::kWrongAddress, 0, 0, 2}, 3, 7},
        {"one try", {.tries = 1}, {sim::Fault::kWrongAddress, 0, 0, 2}, 1, 0},
        {"no more than the request asks", {.tries = 5}, {sim::Fault::kSilence, 0, 0, 5}, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench(GetParam());
        bench.link.SetTryLimits(c.limits);
        bench.server->Inject(c.fault);
        const uint8_t frame[] = {1, 0x03, 0x00, 0x00, 0x00, 0x02};
        uint8_t reply[16] = {};
        EXPECT_EQ(request::Request(&bench.link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kByteCount, 4}),
                  c.result);
        EXPECT_EQ(bench.Requests(), c.expectedRequests);
    }
    // The identity request too.
    Bench bench(GetParam());
    bench.link.SetTryLimits({.silenceEnds = true});
    bench.server->Inject({sim::Fault::kSilence, 0, 0, 3});
    EXPECT_EQ(request::ReadIdentity(&bench.link), "");
    EXPECT_EQ(bench.Requests(), 1);
}

// A write's echo must name the registers written: the echo of other
// registers (a late answer to an earlier frame) is a failed try, and the
// write fails when every try met one. (On a serial line an echo nobody asked
// for leaves what the instrument owes unknown: before the next try a read
// brings the line back in step.)
TEST_P(RequestOnLine, AnEchoOfOtherRegistersIsAFailedTry) {
    for (const int wrongEchoes : {1, 3}) {
        SCOPED_TRACE(wrongEchoes);
        Bench bench(GetParam());
        std::atomic<int> asked{0};  // counted on the simulator's thread
        bench.slave.setHandler(0x10, [&](sim::Slave& slave, const sim::Bytes& pdu) -> std::optional<sim::Bytes> {
            slave.holdingRegisters()[pdu[2]] = static_cast<uint16_t>(pdu[6] << 8 | pdu[7]);
            sim::Bytes echo(pdu.begin(), pdu.begin() + 5);
            if (asked++ < wrongEchoes) ++echo[2];
            return echo;
        });
        const uint8_t data[] = {0x12, 0x34};
        request::Failure failure;
        EXPECT_EQ(request::WriteHolding(&bench.link, 4, data, sizeof data, &failure), wrongEchoes < 3);
        EXPECT_EQ(asked.load(), wrongEchoes < 3 ? wrongEchoes + 1 : 3);
        EXPECT_EQ(failure.kind, wrongEchoes < 3 ? request::Failure::kNone : request::Failure::kWrongEcho);
        EXPECT_EQ(bench.slave.readHolding(4, 1)[0], 0x1234);
    }
}

// How long replies took, for an owner that waits no longer than they need.
TEST_P(RequestOnLine, TheLinkTellsTheSlowestReplySinceItWasLastAsked) {
    Bench bench(GetParam());
    const uint8_t frame[] = {1, 0x03, 0x00, 0x00, 0x00, 0x02};
    uint8_t reply[16] = {};
    bench.link.TakeSlowestReplyMs();  // the answer that brought the line in step
    EXPECT_EQ(bench.link.TakeSlowestReplyMs(), -1);
    bench.server->Inject({.kind = sim::Fault::kLateReply, .delayMs = 120});
    ASSERT_EQ(request::Request(&bench.link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kByteCount, 4}), 7);
    ASSERT_EQ(request::Request(&bench.link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kByteCount, 4}), 7);
    EXPECT_GE(bench.link.TakeSlowestReplyMs(), 120);
    EXPECT_EQ(bench.link.TakeSlowestReplyMs(), -1) << "taken";
    bench.server->Inject({.kind = sim::Fault::kSilence, .count = 3});
    EXPECT_EQ(request::Request(&bench.link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kByteCount, 4}), 0);
    EXPECT_EQ(bench.link.TakeSlowestReplyMs(), -1) << "no reply came";
    EXPECT_EQ(bench.link.ReplyTimeoutMs(), 300);
    bench.link.SetReplyTimeout(0);
    EXPECT_GT(bench.link.ReplyTimeoutMs(), 300) << "the link's own";
}

// Impossible reads and writes are not sent, and say why.
TEST_P(RequestOnLine, ImpossibleExchangesAreNotSentAndSayWhy) {
    Bench bench(GetParam());
    uint8_t out[300] = {};
    request::Failure failure{request::Failure::kException, 9};
    const auto why = [&](int result) {
        EXPECT_EQ(result, 0);
        return std::exchange(failure, {request::Failure::kException, 9}).kind;
    };
    using K = request::Failure;
    EXPECT_EQ(why(request::ReadHolding(&bench.link, 0, 126, out, sizeof out, nullptr, &failure)), K::kInvalidRequest);
    EXPECT_EQ(why(request::ReadInput(&bench.link, 0, 0, out, sizeof out, nullptr, &failure)), K::kInvalidRequest);
    EXPECT_EQ(why(request::ReadHolding(&bench.link, 0, 4, out, 7, nullptr, &failure)), K::kInvalidRequest);
    EXPECT_EQ(request::ReadBits(&bench.link, 0, 2001, out, sizeof out), 0);
    EXPECT_EQ(why(request::WriteHolding(&bench.link, 0, out, 3, &failure)), K::kInvalidRequest);
    EXPECT_EQ(why(request::WriteHolding(&bench.link, 0, nullptr, 2, &failure)), K::kInvalidRequest);
    request::BlocksFailure blocks;
    EXPECT_FALSE(request::ReadRegisterBlocks(&bench.link, 3, 0, 3, out, sizeof out, nullptr, &blocks));
    EXPECT_EQ(blocks.failure.kind, K::kInvalidRequest);
    const uint8_t frame[] = {1, 0x03, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(why(request::Request(&bench.link, frame, sizeof frame, out, sizeof out, {ReplyRule::kByteCount, 2},
                                   {.tries = 0, .failure = &failure})),
              K::kInvalidRequest);
    EXPECT_EQ(bench.Requests(), 0);

    bench.link.CloseModbusR();
    EXPECT_EQ(why(request::ReadHolding(&bench.link, 0, 1, out, sizeof out, nullptr, &failure)), K::kLinkClosed);
    EXPECT_EQ(why(request::ReadHolding(&bench.link, 0, 126, out, sizeof out, nullptr, &failure)), K::kLinkClosed);
    EXPECT_EQ(why(request::WriteHolding(&bench.link, 0, out, 2, &failure)), K::kLinkClosed);
    EXPECT_FALSE(request::ReadRegisterBlocks(&bench.link, 3, 0, 4, out, sizeof out, nullptr, &blocks));
    EXPECT_EQ(blocks.failure.kind, K::kLinkClosed);
    EXPECT_EQ(why(request::ReadHolding(nullptr, 0, 1, out, sizeof out, nullptr, &failure)), K::kLinkClosed);
}

INSTANTIATE_TEST_SUITE_P(Lines, RequestOnLine, testing::Values(Line::kSerial, Line::kTcp),
                         [](const auto& info) { return info.param == Line::kSerial ? "pty" : "tcp"; });

// A meter of its own protocol (function 0x16: byte address, count -> count,
// bytes) read in five blocks of 240 bytes, the first tries of each block
// answered late, in order, each later than the one before (no answer seen
// tells how late the next will be): every block read is its own bytes or
// fails naming why (no answer, late answers), never another block's; once the late answers are in, the
// blocks are read right again.
TEST(SerialOwnProtocol, ALateAnswerNeverBecomesAnotherBlocksBytes) {
    constexpr int kWaitMs = 100, kBlock = 240, kBlocks = 5;
    const struct {
        std::vector<int> lateMs;  // the answers to a block's first tries: how late each comes
    } cases[] = {{{150}}, {{110, 250}}, {{110, 180, 400}}, {{300, 600, 500}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lateMs.size() << " tries late, the last by " << c.lateMs.back() << " ms");
        sim::Slave slave;
        sim::ConfigureY8BS574(slave);
        for (int i = 0; i < kBlock * kBlocks; ++i) slave.byteMemory()[size_t(i)] = uint8_t(i / kBlock * 37 + i);
        const auto server = sim::Server::StartPty(slave);
        // Each try of a block read answered as late as the case says.
        std::atomic<int> tryOfBlock{0};
        std::atomic<bool> late{true};
        const sim::Handler readBytes = slave.handler(0x16);
        slave.setHandler(0x16, [&](sim::Slave& s, const sim::Bytes& pdu) {
            const int t = pdu[4] == kBlock ? tryOfBlock++ : -1;
            if (late && t >= 0 && t < int(c.lateMs.size()))
                server->Inject({.kind = sim::Fault::kDeferredReply, .delayMs = c.lateMs[size_t(t)], .count = 1});
            return readBytes(s, pdu);
        });
        // At 115200 baud, and no more allowance than a millisecond, the
        // link's own reply time is about the wait.
        CModbusR::_tagCommParam param = testing_support::LinkParamFor(*server, 1, 115200);
        param.CommSleep = 1;
        CModbusR link;
        ASSERT_EQ(link.OpenModbusR(&param), CModbusR::kOpened);
        link.SetReplyTimeout(kWaitMs);
        const uint8_t inStep[] = {1, 0x16, 0, 0, 0, 2};
        request::NameInStepRequest(&link, inStep, sizeof inStep, {ReplyRule::kByteCount, 2});
        const auto readBlock = [&](int k) {
            tryOfBlock = 0;
            const uint8_t frame[] = {1, 0x16, uint8_t(k * kBlock >> 8), uint8_t(k * kBlock), 0, kBlock};
            uint8_t reply[3 + kBlock];
            request::Failure failure;
            const int got = request::Request(&link, frame, sizeof frame, reply, sizeof reply,
                                             {ReplyRule::kByteCount, kBlock}, {.failure = &failure});
            if (got == 0) {
                EXPECT_TRUE(failure.kind == request::Failure::kNoReply || failure.kind == request::Failure::kLate ||
                            failure.kind == request::Failure::kOutOfStep)
                    << "block " << k << " failed for " << failure.kind;
                return false;
            }
            const std::vector<uint8_t> bytes(reply + 3, reply + 3 + kBlock);
            const auto from = slave.byteMemory().begin() + k * kBlock;
            EXPECT_EQ(bytes, std::vector<uint8_t>(from, from + kBlock)) << "block " << k;
            return true;
        };
        for (int k = 0; k < kBlocks; ++k) readBlock(k);
        late = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * c.lateMs.back()));
        int right = 0;
        for (int k = 0; k < kBlocks; ++k) right += readBlock(k) ? 1 : 0;
        EXPECT_EQ(right, kBlocks);
    }
}

}  // namespace
