// The generic slave's functions and their refusals, on PDUs directly.
#include <gtest/gtest.h>

#include <stdexcept>

#include "sim/slave.h"
#include "test_support.h"

namespace {

using simtest::Bytes;

// Requests and replies are bare PDUs, with no address and no check bytes. A refusal is the
// function code with its top bit set, then an exception code: {0x83, 2} is function 3 refused with
// code 2.
struct PduCase {
    const char* name;
    Bytes request;
    Bytes reply;
};

// GoogleTest finds this by argument-dependent lookup, so a failure names the case instead of
// dumping its bytes.
void PrintTo(const PduCase& c, std::ostream* os) { *os << c.name; }

class GenericFunctions : public testing::TestWithParam<PduCase> {};

TEST_P(GenericFunctions, AnswerAsModbusSays) {
    sim::Slave slave;
    // Each case gets a fresh slave, so writes don't leak between cases. Register 65535 is filled
    // for reads at the upper edge, and input register 10 stays unset in holding memory, so reading
    // the wrong memory shows.
    slave.writeHolding(0, {0x0102, 0x0304});
    slave.writeHolding(65535, {0xFFEE});
    slave.writeInput(10, {0xA0A1});
    EXPECT_EQ(slave.handle(GetParam().request), GetParam().reply);
}

// Request PDUs for function 16.
Bytes WriteMultiple(uint16_t first, uint16_t count, uint8_t byteCount, size_t dataBytes) {
    // The byte count and the real number of data bytes are separate arguments so that they can
    // disagree: WriteMultiple(0, 2, 4, 3) announces four bytes and carries three.
    Bytes pdu{16,
              static_cast<uint8_t>(first >> 8),
              static_cast<uint8_t>(first),
              static_cast<uint8_t>(count >> 8),
              static_cast<uint8_t>(count),
              byteCount};
    pdu.resize(pdu.size() + dataBytes, 0x55);
    return pdu;
}

// Code 3 answers a malformed PDU or a count out of bounds, code 2 a range that leaves the 65536
// registers. ReadInputPastTheEnd has an allowed count of 125, but 0xFFF0 + 125 = 65645, hence code
// 2.
INSTANTIATE_TEST_SUITE_P(
    Table, GenericFunctions,
    testing::Values(PduCase{"ReadHolding", {3, 0, 0, 0, 2}, {3, 4, 1, 2, 3, 4}},
                    PduCase{"ReadHoldingLastRegister", {3, 0xFF, 0xFF, 0, 1}, {3, 2, 0xFF, 0xEE}},
                    PduCase{"ReadHoldingPastTheEnd", {3, 0xFF, 0xFF, 0, 2}, {0x83, 2}},
                    PduCase{"ReadHoldingCountZero", {3, 0, 0, 0, 0}, {0x83, 3}},
                    PduCase{"ReadHoldingCount126", {3, 0, 0, 0, 126}, {0x83, 3}},
                    PduCase{"ReadHoldingShortPdu", {3, 0, 0, 0}, {0x83, 3}},
                    PduCase{"ReadInput", {4, 0, 10, 0, 1}, {4, 2, 0xA0, 0xA1}},
                    PduCase{"ReadInputPastTheEnd", {4, 0xFF, 0xF0, 0, 125}, {0x84, 2}},
                    PduCase{"WriteSingleEchoes", {6, 0, 7, 0x12, 0x34}, {6, 0, 7, 0x12, 0x34}},
                    PduCase{"WriteSingleShortPdu", {6, 0, 7, 0x12}, {0x86, 3}},
                    PduCase{"WriteMultiple", WriteMultiple(5, 2, 4, 4), {16, 0, 5, 0, 2}},
                    PduCase{"WriteMultiple123", WriteMultiple(0, 123, 246, 246), {16, 0, 0, 0, 123}},
                    PduCase{"WriteMultiple124", WriteMultiple(0, 124, 248, 248), {0x90, 3}},
                    PduCase{"WriteMultipleCountZero", WriteMultiple(0, 0, 0, 0), {0x90, 3}},
                    PduCase{"WriteMultipleByteCountMismatch", WriteMultiple(0, 2, 3, 3), {0x90, 3}},
                    PduCase{"WriteMultipleFewerBytesThanCounted", WriteMultiple(0, 2, 4, 3), {0x90, 3}},
                    PduCase{"WriteMultiplePastTheEnd", WriteMultiple(65535, 2, 4, 4), {0x90, 2}},
                    PduCase{"UnknownFunction", {0x41, 1, 2}, {0xC1, 1}}),
    [](const testing::TestParamInfo<PduCase>& info) { return std::string(info.param.name); });

TEST(GenericSlave, WritesLandInHoldingMemory) {
    sim::Slave slave;
    // ASSERT_TRUE only shows that some reply came, and a refusal is a reply too; the reads below
    // prove the writes. The second write fills 65534 and 65535, ending exactly on the last
    // register.
    ASSERT_TRUE(slave.handle({6, 0x01, 0x00, 0xBE, 0xEF}));
    ASSERT_TRUE(slave.handle({16, 0xFF, 0xFE, 0, 2, 4, 0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(slave.readHolding(0x100, 1), std::vector<uint16_t>{0xBEEF});
    EXPECT_EQ(slave.readHolding(65534, 2), (std::vector<uint16_t>{0x1122, 0x3344}));
}

TEST(GenericSlave, RefusedWritesChangeNothing) {
    sim::Slave slave;
    // Register 65535 exists and only the second one is out of range, so a write that stored values
    // before checking the whole range would leave 0x5555 here.
    ASSERT_EQ(slave.handle(WriteMultiple(65535, 2, 4, 4)), (Bytes{0x90, 2}));
    EXPECT_EQ(slave.readHolding(65535, 1), std::vector<uint16_t>{0});
}

TEST(GenericSlave, AccessorsRefuseRangesPastTheEnd) {
    sim::Slave slave;
    EXPECT_THROW(slave.readHolding(65535, 2), std::out_of_range);
    EXPECT_THROW(slave.writeHolding(65535, {1, 2}), std::out_of_range);
    // 65000 + 600 = 65600, past the 65536 registers although the start is valid.
    EXPECT_THROW(slave.writeInput(65000, std::vector<uint16_t>(600, 1)), std::out_of_range);
    EXPECT_EQ(slave.readHolding(65535, 1), std::vector<uint16_t>{0});
}

TEST(GenericSlave, VendorHandlersAddAndReplaceFunctions) {
    sim::Slave slave;
    slave.setHandler(0x41, [](sim::Slave& s, const Bytes& pdu) -> std::optional<Bytes> {
        // The size counts the function code, so {0x41, 9, 9} gives 3.
        return Bytes{0x41, static_cast<uint8_t>(pdu.size()), s.byteMemory()[0]};
    });
    // Replaces the built-in read; an empty optional comes out of handle() as no reply at all,
    // unlike a refusal.
    slave.setHandler(3, [](sim::Slave&, const Bytes&) -> std::optional<Bytes> { return std::nullopt; });
    slave.byteMemory()[0] = 0x5A;
    EXPECT_EQ(slave.handle({0x41, 9, 9}), (Bytes{0x41, 3, 0x5A}));
    EXPECT_EQ(slave.handle({3, 0, 0, 0, 1}), std::nullopt);
}

}  // namespace
