// Injected faults as a raw client sees them, byte for byte, on both transports;
// after each, a normal exchange works again.
#include <gtest/gtest.h>

#include "sim/server.h"
#include "test_support.h"

namespace {

using simtest::Bytes;
using simtest::Clock;
using simtest::milliseconds;
using simtest::ReadPdu;
using simtest::ReadReplyPdu;
using simtest::Transport;

// Each test gets a fresh slave and session on the transport it is run with. The usual course is to
// inject a fault, send a read, compare the bytes that arrive, and then show with a normal exchange
// that the fault is used up and no stray bytes are left.
class Faults : public testing::TestWithParam<Transport> {
protected:
    Faults() : session_(GetParam(), slave_) { slave_.writeHolding(0, {0x1111, 0x2222, 0x3333}); }

    sim::Server& server() { return session_.server(); }
    simtest::RawClient& client() { return session_.client(); }

    // Sends a read of two registers; returns the reply it should get.
    Bytes SendRead() {
        client().Send(session_.Request(ReadPdu(3, 0, 2)));
        return session_.Reply(ReadReplyPdu(3, {0x1111, 0x2222}));
    }

    // Fails if a fault is still pending or if bytes of an earlier reply are still in the stream,
    // since either would change what is received here.
    void ExpectNormalExchange() {
        const Bytes expected = SendRead();
        EXPECT_EQ(client().Receive(expected.size()), expected);
    }

    // By default the fault applies to a single reply, so the exchange after it is normal again.
    void Inject(sim::Fault::Kind kind, int delayMs = 0, int count = 1) {
        sim::Fault fault;
        fault.kind = kind;
        fault.delayMs = delayMs;
        fault.count = count;
        server().Inject(fault);
    }

    // requestsBefore is the number of requests the server had counted before the one just sent.
    // Waiting for the count to pass it proves that the request arrived, so the 300 ms without
    // bytes mean silence and not a server that has yet to read.
    void ExpectNoReply(int requestsBefore) {
        ASSERT_TRUE(simtest::WaitFor([&] { return server().RequestsReceived() > requestsBefore; }));
        EXPECT_EQ(client().ReceiveFor(milliseconds(300)), Bytes{});
    }

    // Declared before the session, which is built on it: members are destroyed in reverse order,
    // so the session is gone before the slave that its server points to.
    sim::Slave slave_;
    simtest::Session session_;
};

TEST_P(Faults, Silence) {
    Inject(sim::Fault::kSilence);
    SendRead();
    ExpectNoReply(0);
    ExpectNormalExchange();
}

TEST_P(Faults, WrongAddress) {
    Inject(sim::Fault::kWrongAddress);
    SendRead();
    // A well-formed reply, from the instrument next door.
    const Bytes expected = session_.Reply(ReadReplyPdu(3, {0x1111, 0x2222}), 2);
    // The fault adds one to the slave's address 1. On RTU the check is computed over the changed
    // address, so only the address gives the reply away.
    EXPECT_EQ(client().Receive(expected.size()), expected);
    ExpectNormalExchange();
}

TEST_P(Faults, ShortReply) {
    Inject(sim::Fault::kShortReply);
    const Bytes whole = SendRead();
    // Rounded down as in the server: the RTU reply has 9 bytes and its half 4, the TCP reply has
    // 13 and its half 6.
    const Bytes half(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    // Asks for the whole length, so that a second half, if one were sent, would show up here.
    EXPECT_EQ(client().Receive(whole.size(), milliseconds(1000)), half);
    ExpectNormalExchange();
}

TEST_P(Faults, SplitReply) {
    const int delayMs = 600;
    Inject(sim::Fault::kSplitReply, delayMs);
    const auto sent = Clock::now();
    const Bytes whole = SendRead();
    const size_t half = whole.size() / 2;
    Bytes received = client().Receive(half);
    const auto firstPiece = Clock::now();
    const Bytes rest = client().Receive(whole.size() - half);
    const auto secondPiece = Clock::now();
    received.insert(received.end(), rest.begin(), rest.end());
    EXPECT_EQ(received, whole);
    // Holds on a slow machine too: the clock started before the request was sent, and the server
    // waits the full delay between the pieces.
    EXPECT_GE(secondPiece - sent, milliseconds(delayMs));
    // The first piece came well before the second, not both together at the end.
    EXPECT_GE(secondPiece - firstPiece, milliseconds(delayMs / 2));
    ExpectNormalExchange();
}

TEST_P(Faults, LateReply) {
    const int delayMs = 400;
    Inject(sim::Fault::kLateReply, delayMs);
    const auto sent = Clock::now();
    const Bytes whole = SendRead();
    EXPECT_EQ(client().Receive(whole.size()), whole);
    // Only a lower bound, so a loaded machine cannot make the test fail.
    EXPECT_GE(Clock::now() - sent, milliseconds(delayMs));
    ExpectNormalExchange();
}

TEST_P(Faults, ExceptionReplyRefusesTheRequest) {
    sim::Fault fault;
    fault.kind = sim::Fault::kExceptionReply;
    fault.exceptionCode = 0x06;  // slave device busy
    server().Inject(fault);
    client().Send(session_.Request(simtest::WriteSinglePdu(2, 0xBEEF)));
    const Bytes expected = session_.Reply({0x86, 0x06});
    EXPECT_EQ(client().Receive(expected.size()), expected);
    // Register 2 keeps its first value: the refusal is taken before the slave's handler runs, so
    // 0xBEEF was not written.
    EXPECT_EQ(slave_.readHolding(2, 1), std::vector<uint16_t>{0x3333});
    ExpectNormalExchange();
}

TEST_P(Faults, CountRepliesAndTheLatestInjectWins) {
    Inject(sim::Fault::kSilence, 0, 2);
    SendRead();
    ExpectNoReply(0);
    SendRead();
    // The first silenced request is already counted, so the wait is for the second.
    ExpectNoReply(1);
    ExpectNormalExchange();

    Inject(sim::Fault::kSilence, 0, 5);
    // The wrong address has a count of 1. If the five silences had stayed behind it, the normal
    // exchange below would get no reply.
    Inject(sim::Fault::kWrongAddress, 0, 1);  // replaces the silence
    SendRead();
    const Bytes wrong = session_.Reply(ReadReplyPdu(3, {0x1111, 0x2222}), 2);
    EXPECT_EQ(client().Receive(wrong.size()), wrong);
    ExpectNormalExchange();

    Inject(sim::Fault::kSilence, 0, 5);
    server().ClearFaults();
    ExpectNormalExchange();
}

TEST_P(Faults, UnansweredRequestsUseUpNoFault) {
    Inject(sim::Fault::kExceptionReply);
    // No slave has address 9, so this request is dropped before a fault is looked for. The refusal
    // therefore goes to the read that follows.
    client().Send(session_.Request(ReadPdu(3, 0, 2), 9));  // another instrument's
    SendRead();
    const Bytes refusal = session_.Reply({0x83, sim::kIllegalDataAddress});
    EXPECT_EQ(client().Receive(refusal.size()), refusal);
    ExpectNormalExchange();
}

TEST_P(Faults, PacingTakesTenBitTimesPerByte) {
    server().SetPacingBaud(9600);
    slave_.writeHolding(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const auto sent = Clock::now();
    client().Send(session_.Request(ReadPdu(3, 0, 10)));
    const Bytes expected = session_.Reply(ReadReplyPdu(3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(client().Receive(expected.size()), expected);
    // The RTU reply is 25 bytes, or 250 bits, and takes 26041 microseconds; the TCP reply has 29
    // bytes and takes 30208. The server waits out every byte, the first included, so the whole
    // time must have passed.
    const auto lineTime = std::chrono::microseconds(expected.size() * 10 * 1'000'000 / 9600);
    EXPECT_GE(Clock::now() - sent, lineTime);
}

// Runs every test of the fixture once per transport and puts the transport's name into the test's
// name.
INSTANTIATE_TEST_SUITE_P(Transports, Faults, testing::Values(Transport::kRtu, Transport::kTcp),
                         [](const testing::TestParamInfo<Transport>& info) {
                             return simtest::TransportName(info.param);
                         });

// Faults that exist on one transport only.

TEST(RtuFaults, BadCrcFlipsTheLastCheckByte) {
    sim::Slave slave;
    slave.writeHolding(0, {0x1111, 0x2222});
    simtest::Session session(Transport::kRtu, slave);
    sim::Fault fault;
    fault.kind = sim::Fault::kBadCrc;
    session.server().Inject(fault);
    session.client().Send(session.Request(ReadPdu(3, 0, 2)));
    Bytes expected = session.Reply(ReadReplyPdu(3, {0x1111, 0x2222}));
    // The damage is done after the check is computed, so all the other bytes are those of the
    // correct reply.
    expected.back() ^= 0xFF;
    EXPECT_EQ(session.client().Receive(expected.size()), expected);

    session.client().Send(session.Request(ReadPdu(3, 0, 2)));
    const Bytes normal = session.Reply(ReadReplyPdu(3, {0x1111, 0x2222}));
    EXPECT_EQ(session.client().Receive(normal.size()), normal);
}

TEST(TcpFaults, WrongTransactionIdIsTheRequestsPlusOne) {
    sim::Slave slave;
    slave.writeHolding(0, {0x1111, 0x2222});
    simtest::Session session(Transport::kTcp, slave);
    sim::Fault fault;
    fault.kind = sim::Fault::kWrongTransactionId;
    session.server().Inject(fault);
    session.client().Send(session.Request(ReadPdu(3, 0, 2)));
    const Bytes pdu = ReadReplyPdu(3, {0x1111, 0x2222});
    // Built by hand, because the frame has to carry a transaction number that differs from the
    // request's.
    const Bytes expected = simtest::TcpFrame(static_cast<uint16_t>(session.LastTransaction() + 1), 1, pdu);
    EXPECT_EQ(session.client().Receive(expected.size()), expected);

    session.client().Send(session.Request(ReadPdu(3, 0, 2)));
    // Both replies have the same length, so the size of the first serves for the second.
    EXPECT_EQ(session.client().Receive(expected.size()), session.Reply(pdu));
}

// A reply deferred for one instrument of a line comes on its own timer, while
// the line goes on answering its line-mate at once; the instrument's next
// reply follows the deferred one, as an instrument answers in order.
class DeferredReplies : public testing::TestWithParam<Transport> {};

TEST_P(DeferredReplies, ComeOnTheirOwnTimerWhileTheLineAnswersTheOthersAndInOrder) {
    sim::Slave busy(1), mate(2);
    busy.writeHolding(0, {0x1111, 0x2222});
    mate.writeHolding(0, {0x3333, 0x4444});
    simtest::Session session(GetParam(), {&busy, &mate});
    sim::Fault fault;
    fault.kind = sim::Fault::kDeferredReply;
    fault.delayMs = 600;
    // Limits the fault to the first instrument; address 0 would let it apply to whichever answers.
    fault.address = 1;
    session.server().Inject(fault);
    const auto sent = Clock::now();
    session.client().Send(session.Request(ReadPdu(3, 0, 2), 1));
    // Built before the next request is made, while this one is still the session's latest.
    Bytes late = session.Reply(ReadReplyPdu(3, {0x1111, 0x2222}), 1);
    // Nothing is queued for address 2, so this reply is written at once and arrives ahead of the
    // deferred one.
    session.client().Send(session.Request(ReadPdu(3, 0, 2), 2));
    const Bytes mateReply = session.Reply(ReadReplyPdu(3, {0x3333, 0x4444}), 2);
    EXPECT_EQ(session.client().Receive(mateReply.size()), mateReply) << "the fault is the other instrument's";
    EXPECT_LT(Clock::now() - sent, milliseconds(fault.delayMs)) << "the line-mate was not kept waiting";
    // This read carries no fault of its own. It is normally answered while the first reply still
    // waits, so it is queued with the same due time and sent right after it.
    session.client().Send(session.Request(ReadPdu(3, 1, 1), 1));
    const Bytes next = session.Reply(ReadReplyPdu(3, {0x2222}), 1);
    late.insert(late.end(), next.begin(), next.end());
    // The two replies are compared as one run of bytes, which fails if they arrive in the wrong
    // order.
    EXPECT_EQ(session.client().Receive(late.size()), late);
    EXPECT_GE(Clock::now() - sent, milliseconds(fault.delayMs));
}

INSTANTIATE_TEST_SUITE_P(Transports, DeferredReplies, testing::Values(Transport::kRtu, Transport::kTcp),
                         [](const testing::TestParamInfo<Transport>& info) {
                             return simtest::TransportName(info.param);
                         });

}  // namespace
