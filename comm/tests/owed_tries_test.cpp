// The bookkeeping of owed answers, without a port: which owed try a reply
// answers, when an owed answer stands in a request's way, and what brings the
// line back in step.
#include "owed_tries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using wirelink::Clock;
using wirelink::OwedTries;

Bytes Read(uint8_t function, uint16_t first, uint16_t count, uint8_t address = 1) {
    return {address, function, uint8_t(first >> 8), uint8_t(first), uint8_t(count >> 8), uint8_t(count)};
}

// A reply to a read of `count` registers (the values do not matter).
Bytes ReadReply(uint8_t function, int count, uint8_t address = 1) {
    Bytes reply = {address, function, uint8_t(2 * count)};
    reply.resize(reply.size() + 2 * size_t(count), 0x5A);
    return reply;
}

struct Step {
    bool sent;  // a try went out; otherwise a reply came
    Bytes frame;
    int atMs;  // when the try went out
};

Step Sent(Bytes frame, int atMs = 0) { return {true, std::move(frame), atMs}; }
Step Came(Bytes reply) { return {false, std::move(reply), 0}; }

void Play(OwedTries& owed, const std::vector<Step>& steps, Clock::time_point start = Clock::now()) {
    for (const Step& step : steps) {
        if (step.sent) {
            owed.Sent(step.frame.data(), step.frame.size(), -1, start + std::chrono::milliseconds(step.atMs));
        } else {
            owed.Answered(step.frame.data(), step.frame.size(), -1);
        }
    }
}

}  // namespace

TEST(OwedTries, WhatStandsInTheWayOfTheNextRequest) {
    const Bytes tenFrom0 = Read(3, 0, 10), tenFrom5 = Read(3, 5, 10);
    const Bytes writeAt0 = {1, 0x10, 0, 0, 0, 1, 2, 0x12, 0x34}, writeAt5 = {1, 0x10, 0, 5, 0, 1, 2, 0x12, 0x34};
    const struct {
        const char* name;
        std::vector<Step> steps;
        Bytes next;
        bool inTheWay;
    } cases[] = {
        {"nothing owed", {}, tenFrom5, false},
        {"another try of the same frame: its answer holds the same registers", {Sent(tenFrom0)}, tenFrom0, false},
        {"another frame of the same function", {Sent(tenFrom0)}, tenFrom5, true},
        {"another function: no answer of the owed one looks like its own", {Sent(tenFrom0)}, Read(4, 5, 10), false},
        {"another address", {Sent(tenFrom0)}, Read(3, 5, 10, 2), false},
        {"its answer came", {Sent(tenFrom0), Came(ReadReply(3, 10))}, tenFrom5, false},
        {"an exception answers it as well", {Sent(tenFrom0), Came({1, 0x83, 0x06})}, tenFrom5, false},
        {"one answer of two tries: the other is still owed",
         {Sent(tenFrom0), Sent(tenFrom0), Came(ReadReply(3, 10))},
         tenFrom5,
         true},
        {"an answer to a later try: the earlier ones were answered before it or never will be",
         {Sent(tenFrom0), Sent(tenFrom0), Sent(Read(4, 0, 1)), Came({1, 0x84, 0x02})},
         tenFrom5,
         false},
        {"an answer to an earlier try of another function leaves the later ones owed",
         {Sent(Read(4, 0, 1)), Sent(tenFrom0), Came({1, 0x84, 0x02})},
         tenFrom5,
         true},
        {"an answer of another byte count answers nothing owed",
         {Sent(tenFrom0), Came(ReadReply(3, 1))},
         tenFrom5,
         true},
        {"another address's answer answers nothing here", {Sent(tenFrom0), Came(ReadReply(3, 10, 2))}, tenFrom5, true},
        {"a write's echo", {Sent(writeAt0), Came({1, 0x10, 0, 0, 0, 1})}, writeAt5, false},
        {"the echo of another write answers nothing owed",
         {Sent(writeAt0), Came({1, 0x10, 0, 5, 0, 1})},
         writeAt5,
         true},
        {"a vendor reply answers its function whatever its length",
         {Sent(Read(0x64, 0, 10)), Came({1, 0x64, 3, 1, 2, 3})},
         Read(0x64, 5, 10),
         false},
        {"a broadcast is never answered: nothing is owed for it",
         {Sent({0, 0x10, 0, 0, 0, 1, 2, 0x12, 0x34})},
         {0, 0x10, 0, 5, 0, 1, 2, 0x12, 0x34},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwedTries owed(false);
        Play(owed, c.steps);
        EXPECT_EQ(owed.InTheWay(c.next.data(), c.next.size()), c.inTheWay);
    }
}

TEST(OwedTries, TheRequestThatBringsTheLineInStepAsksWhatNoOwedTryAsks) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        Bytes next;
        std::optional<Bytes> sync;
    } cases[] = {
        {"holding registers: an input register of the same number", {}, Read(3, 0x1234, 10), Read(4, 0x1234, 1)},
        {"input registers: a holding register", {}, Read(4, 7, 2), Read(3, 7, 1)},
        {"a write: the holding register it writes", {}, {1, 0x10, 0, 9, 0, 1, 2, 0, 0}, Read(3, 9, 1)},
        {"the other register read still owed there: coils, whose exception tells itself apart as well",
         {Sent(Read(3, 0, 10)), Sent(Read(4, 5, 1))},
         Read(3, 5, 10),
         Read(1, 5, 1)},
        {"every read function owed there: the other register read, of a length none has",
         {Sent(Read(4, 0, 1)), Sent(Read(1, 0, 1)), Sent(Read(2, 0, 1)), Sent(Read(3, 0, 10))},
         Read(3, 5, 10),
         Read(4, 5, 2)},
        {"an instrument of its own protocol is asked nothing else", {}, Read(0x64, 0, 10), std::nullopt},
        {"unless it answered a standard function",
         {Sent(Read(3, 0, 1)), Came({1, 0x83, 0x01})},
         Read(0x64, 0, 10),
         Read(3, 0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwedTries owed(false);
        Play(owed, c.steps);
        const auto sync = owed.SyncFor(c.next.data(), c.next.size());
        ASSERT_EQ(sync.has_value(), c.sync.has_value());
        if (sync) EXPECT_EQ(Bytes(sync->frame.begin(), sync->frame.end()), *c.sync);
    }
}

// The tries in a request's way are answered in the order they went out, each
// at most once and within the time an answer is known to take, and a quarter
// more, of its own send or of the answer before; an answer is timed from the
// first try of its request.
TEST(OwedTries, TheTriesInTheWayAreAnsweredInTurnEachTimedFromItsOwnSend) {
    const Bytes tenFrom0 = Read(3, 0, 10), tenFrom5 = Read(3, 5, 10), reply = ReadReply(3, 10);
    constexpr int kAnswerMs = 1000;  // 1250 with its quarter
    std::vector<Step> twenty;
    for (int i = 0; i < 20; ++i) twenty.push_back(Sent(tenFrom0, i));
    const struct {
        const char* name;
        std::vector<Step> steps;
        int untilMs;
    } cases[] = {
        {"three tries close together, one answer after another",
         {Sent(tenFrom0, 0), Sent(tenFrom0, 100), Sent(tenFrom0, 200)},
         3750},
        {"two tries, the first answered: the second from its own send",
         {Sent(tenFrom0, 0), Sent(tenFrom0, 600), Came(reply)},
         1850},
        {"tries far apart: the last from its own send", {Sent(tenFrom0, 0), Sent(tenFrom0, 5000)}, 6250},
        {"an older try of another function is answered first", {Sent(Read(4, 0, 1), 0), Sent(tenFrom0, 100)}, 2500},
        {"no more than sixteen tries are counted", twenty, 16 * 1250 + 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwedTries owed(false);
        const Clock::time_point start = Clock::now();
        Play(owed, c.steps, start);
        EXPECT_EQ(owed.AnswerableUntil(tenFrom5.data(), tenFrom5.size(), kAnswerMs),
                  start + std::chrono::milliseconds(c.untilMs));
        owed.ForgetInTheWay(tenFrom5.data(), tenFrom5.size());
        EXPECT_TRUE(owed.Empty());
    }
    OwedTries owed(false);
    const Clock::time_point start = Clock::now();
    Play(owed, {Sent(tenFrom0, 0), Sent(tenFrom0, 600)}, start);
    for (int i = 0; i < 2; ++i) {
        const auto answer = owed.Answered(reply.data(), reply.size(), -1);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->address, 1);
        EXPECT_EQ(answer->firstSent, start) << "answer " << i;
    }
    EXPECT_TRUE(owed.Empty());
}

// On TCP a reply names its try: only that one is done, and nothing is in a
// request's way.
TEST(OwedTries, NumberedRepliesAnswerTheirOwnTry) {
    OwedTries owed(true);
    const Bytes tenFrom0 = Read(3, 0, 10), tenFrom5 = Read(3, 5, 10);
    const Clock::time_point start = Clock::now();
    owed.Sent(tenFrom0.data(), tenFrom0.size(), 7, start);
    owed.Sent(tenFrom0.data(), tenFrom0.size(), 8, start + std::chrono::milliseconds(100));
    EXPECT_FALSE(owed.InTheWay(tenFrom5.data(), tenFrom5.size()));
    EXPECT_FALSE(owed.SyncFor(tenFrom5.data(), tenFrom5.size()));
    const Bytes reply = ReadReply(3, 10);
    EXPECT_FALSE(owed.Answered(reply.data(), reply.size(), 9));
    const auto eighth = owed.Answered(reply.data(), reply.size(), 8);
    ASSERT_TRUE(eighth);
    EXPECT_EQ(eighth->firstSent, start + std::chrono::milliseconds(100));
    EXPECT_FALSE(owed.Answered(reply.data(), reply.size(), 8)) << "answered once";
    EXPECT_TRUE(owed.Answered(reply.data(), reply.size(), 7));
    EXPECT_TRUE(owed.Empty());
}
