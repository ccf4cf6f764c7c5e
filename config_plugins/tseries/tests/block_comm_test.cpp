// The register-block transfer against the simulated T-series instrument over a
// pseudo-terminal and loopback TCP: frames per block, the bytes in image
// order, tries, and every fault ending in 0 with nothing but accepted data in
// the destination.
#include "block_comm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "tseries_sim_bench.h"

namespace {

using sim::Bytes;
using tseries::CBlockComm;
using tseries_test::Line;
using tseries_test::SimBench;

class BlockComm : public testing::TestWithParam<Line> {
protected:
    BlockComm() : bench(GetParam()), comm(&bench.link, tseries::kLongFrames) {}

    // Requests the server received while `action` ran.
    template <class Action>
    int RequestsDuring(const Action& action) {
        const int before = bench.server->RequestsReceived();
        action();
        return bench.server->RequestsReceived() - before;
    }

    SimBench bench;
    CBlockComm comm;
};

// The T-series write as the instrument performs it, for handlers that wrap it.
std::optional<Bytes> StoreWrite(sim::Slave& s, const Bytes& pdu) {
    const size_t first = size_t(pdu[1] << 8 | pdu[2]);
    const size_t count = size_t(pdu[3] << 8 | pdu[4]);
    if (pdu.size() != 5 + 2 * count) return sim::ExceptionPdu(16, sim::kIllegalDataValue);
    for (size_t i = 0; i < count; ++i)
        s.holdingRegisters()[first + i] = static_cast<uint16_t>(pdu[5 + 2 * i] << 8 | pdu[6 + 2 * i]);
    return Bytes(pdu.begin(), pdu.begin() + 5);
}

std::vector<uint8_t> Pattern(size_t size, int seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + 7 * i);
    return bytes;
}

TEST_P(BlockComm, BlocksGoInFramesOfAtMost120Registers) {
    const struct {
        unsigned start;
        int size;
        int frames;
    } cases[] = {{40600, 240, 1}, {40600, 480, 2}, {40600, 2304, 10}, {47000, 8, 1}, {40000, 20, 1}, {49000, 2208, 10}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> data = Pattern(static_cast<size_t>(c.size), c.size);
        EXPECT_EQ(RequestsDuring([&] { EXPECT_EQ(comm.WriteRegisterBlock(c.start, c.size, data.data()), 1); }),
                  c.frames)
            << c.size;
        EXPECT_EQ(bench.Bytes(static_cast<uint16_t>(c.start), data.size()), data) << c.size;
        std::vector<uint8_t> back(data.size(), 0xEE);
        EXPECT_EQ(RequestsDuring([&] { EXPECT_EQ(comm.ReadRegisterBlock(c.start, c.size, back.data()), 1); }), c.frames)
            << c.size;
        EXPECT_EQ(back, data) << c.size;
    }
}

TEST_P(BlockComm, FramesCarryTheRegistersAndCountsOfTheirPlace) {
    std::vector<std::pair<int, int>> seen;  // first register, count
    bench.slave.setHandler(16, [&](sim::Slave& s, const Bytes& pdu) {
        seen.emplace_back(pdu[1] << 8 | pdu[2], pdu[3] << 8 | pdu[4]);
        return StoreWrite(s, pdu);
    });
    const std::vector<uint8_t> data = Pattern(2304, 3);
    ASSERT_EQ(comm.WriteRegisterBlock(40600, 2304, data.data()), 1);
    std::vector<std::pair<int, int>> expected;
    for (int k = 0; k < 9; ++k) expected.emplace_back(40600 + 120 * k, 120);
    expected.emplace_back(40600 + 1080, 72);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(bench.Bytes(40600, 2304), data);
}

TEST_P(BlockComm, NothingIsSentForAnEmptyBlockOrAClosedLink) {
    uint8_t buffer[8] = {};
    EXPECT_EQ(RequestsDuring([&] {
                  EXPECT_EQ(comm.ReadRegisterBlock(40000, 0, buffer), 1);
                  EXPECT_EQ(comm.WriteRegisterBlock(40000, -2, buffer), 1);
                  bench.link.CloseModbusR();
                  EXPECT_EQ(comm.ReadRegisterBlock(40000, 0, buffer), 0);
                  EXPECT_EQ(comm.WriteRegisterBlock(40000, 8, buffer), 0);
                  EXPECT_EQ(comm.LastFailure().kind, tseries::BlockFailure::kLinkClosed);
                  EXPECT_EQ(CBlockComm(nullptr, tseries::kLongFrames).ReadRegisterBlock(40000, 8, buffer), 0);
              }),
              0);
}

TEST_P(BlockComm, AnOddSizeReadsTheLastByteAndIsNeverWrittenHalf) {
    std::vector<uint8_t> back(9, 0xEE);
    back.push_back(0x5A);  // a guard byte past the block
    ASSERT_EQ(comm.ReadRegisterBlock(40000, 9, back.data()), 1);
    std::vector<uint8_t> expected = bench.Bytes(40000, 9);
    expected.push_back(0x5A);
    EXPECT_EQ(back, expected);
    EXPECT_EQ(RequestsDuring([&] { EXPECT_EQ(comm.WriteRegisterBlock(40000, 9, back.data()), 0); }), 0);
}

// A reply that answers a read with fewer bytes than asked, or an exception,
// or nothing, is a failed try; three of them fail the block, and the
// destination holds only the frames accepted before.
TEST_P(BlockComm, FaultsAreFailedTriesAndLeaveOnlyAcceptedData) {
    enum Fault { kShort, kException, kSilent };
    for (Fault fault : {kShort, kException, kSilent}) {
        int reads = 0;
        // The third frame and every try after it; a shorter read, which
        // brings the line back in step, is answered.
        const int failFrom = 40600 + 2 * 120;
        bench.slave.setHandler(3, [&](sim::Slave& s, const Bytes& pdu) -> std::optional<Bytes> {
            const int first = pdu[1] << 8 | pdu[2];
            const int count = pdu[3] << 8 | pdu[4];
            if (count == 120) ++reads;
            if (first < failFrom || count != 120) {
                Bytes reply{3, static_cast<uint8_t>(2 * count)};
                for (int i = 0; i < count; ++i) {
                    reply.push_back(static_cast<uint8_t>(s.holdingRegisters()[first + i] >> 8));
                    reply.push_back(static_cast<uint8_t>(s.holdingRegisters()[first + i]));
                }
                return reply;
            }
            if (fault == kException) return sim::ExceptionPdu(3, 4);
            if (fault == kSilent) return std::nullopt;
            return Bytes{3, static_cast<uint8_t>(count), 1, 2, 3, 4};  // the count says fewer bytes
        });
        std::vector<uint8_t> back(2304, 0xEE);
        // The block's frames: on a serial line the tries a fault before left
        // unanswered cost a shorter read first, which the frames do not count.
        EXPECT_EQ(comm.ReadRegisterBlock(40600, 2304, back.data()), 0);
        EXPECT_EQ(reads, 2 + CBlockComm::kTries) << fault;
        EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + 480), bench.Bytes(40600, 480)) << fault;
        EXPECT_TRUE(std::all_of(back.begin() + 480, back.end(), [](uint8_t b) { return b == 0xEE; })) << fault;
    }
}

TEST_P(BlockComm, ASecondTryThatSucceedsMovesOnToTheNextFrame) {
    bool first = true;
    bench.slave.setHandler(16, [&](sim::Slave& s, const Bytes& pdu) -> std::optional<Bytes> {
        if (first) {
            first = false;
            return std::nullopt;
        }
        return StoreWrite(s, pdu);
    });
    const std::vector<uint8_t> data = Pattern(480, 9);
    // The answer to the first try may still come, but its echo names the
    // first frame's registers: the next frame goes out at once.
    EXPECT_EQ(RequestsDuring([&] { EXPECT_EQ(comm.WriteRegisterBlock(40600, 480, data.data()), 1); }), 3);
    EXPECT_EQ(bench.Bytes(40600, 480), data);
}

TEST_P(BlockComm, AWriteRefusedByTheInstrumentFails) {
    const std::vector<uint8_t> data = Pattern(84, 1);
    // The hardware block is read only in the instrument.
    EXPECT_EQ(RequestsDuring([&] { EXPECT_EQ(comm.WriteRegisterBlock(40400, 84, data.data()), 0); }),
              CBlockComm::kTries);
}

TEST_P(BlockComm, ABlockPastTheLastRegisterIsRefused) {
    uint8_t buffer[8] = {};
    EXPECT_EQ(RequestsDuring([&] {
                  EXPECT_EQ(comm.ReadRegisterBlock(65534, 8, buffer), 0);
                  EXPECT_EQ(comm.WriteRegisterBlock(65534, 8, buffer), 0);
              }),
              0);
}

// A failed block keeps what the last try of its failing frame met, and that
// frame's first register; a block no frame can carry says why before any
// frame. The K55 form, whose write echo is checked.
TEST_P(BlockComm, AFailedBlockKeepsTheReasonOfItsLastTry) {
    using tseries::BlockFailure;
    enum Answer { kData, kRefused, kSilent, kShort, kOtherRegister, kRefusedThenSilent };
    const struct {
        const char* name;
        bool write;
        Answer answer;  // to the third frame and every try after it
        unsigned start;
        int size;
        BlockFailure::Kind kind;
        unsigned frameFirst;
        int code;
    } cases[] = {
        {"read refused", false, kRefused, 40600, 800, BlockFailure::kException, 40760, 4},
        {"read silent", false, kSilent, 40600, 800, BlockFailure::kNoReply, 40760, 0},
        {"read short", false, kShort, 40600, 800, BlockFailure::kMalformed, 40760, 0},
        // The refusal an earlier try met is kept beside what the last one met.
        {"refused, then silent", false, kRefusedThenSilent, 40600, 800, BlockFailure::kNoReply, 40760, 4},
        {"write refused", true, kRefused, 40600, 800, BlockFailure::kException, 40760, 4},
        {"write silent", true, kSilent, 40600, 800, BlockFailure::kNoReply, 40760, 0},
        {"write echo of another place", true, kOtherRegister, 40600, 800, BlockFailure::kEchoMismatch, 40760, 0},
        {"read past the last register", false, kData, 65534, 8, BlockFailure::kPastLastRegister, 65534, 0},
        {"write past the last register", true, kData, 65534, 8, BlockFailure::kPastLastRegister, 65534, 0},
        {"odd write", true, kData, 40000, 9, BlockFailure::kOddSize, 40000, 0},
        {"read done", false, kRefused, 40600, 320, BlockFailure::kNone, 0, 0},
        {"write done", true, kRefused, 40600, 320, BlockFailure::kNone, 0, 0},
    };
    CBlockComm k55(&bench.link, tseries::kK55Frames);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int requests = 0;
        const auto answer = [&](sim::Slave& s, const Bytes& pdu) -> std::optional<Bytes> {
            const int first = pdu[1] << 8 | pdu[2];
            const int count = pdu[3] << 8 | pdu[4];
            // Only the block's own frames of 80 registers count: a frame owed
            // by the case before may cost a shorter read first.
            const int request = pdu[0] == (c.write ? 16 : 3) && count == 80 ? requests++ : 0;
            Answer a = request < 2 ? kData : c.answer;
            if (a == kRefusedThenSilent) a = request == 2 ? kRefused : kSilent;
            switch (a) {
                case kRefused: return sim::ExceptionPdu(pdu[0], 4);
                case kSilent: return std::nullopt;
                case kShort: return Bytes{pdu[0], static_cast<uint8_t>(2 * count), 1, 2};
                case kOtherRegister: return Bytes{pdu[0], pdu[1], static_cast<uint8_t>(pdu[2] + 1), pdu[3], pdu[4]};
                case kData:
                case kRefusedThenSilent: break;
            }
            if (pdu[0] == 16) return Bytes(pdu.begin(), pdu.begin() + 5);
            Bytes reply{3, static_cast<uint8_t>(2 * count)};
            for (int i = 0; i < count; ++i) {
                reply.push_back(static_cast<uint8_t>(s.holdingRegisters()[first + i] >> 8));
                reply.push_back(static_cast<uint8_t>(s.holdingRegisters()[first + i]));
            }
            return reply;
        };
        bench.slave.setHandler(3, answer);
        bench.slave.setHandler(16, answer);
        std::vector<uint8_t> bytes(static_cast<size_t>(c.size), 0x11);
        const int sent = RequestsDuring([&] {
            EXPECT_EQ(c.write ? k55.WriteRegisterBlock(c.start, c.size, bytes.data())
                              : k55.ReadRegisterBlock(c.start, c.size, bytes.data()),
                      c.kind == BlockFailure::kNone ? 1 : 0);
        });
        const BlockFailure& failure = k55.LastFailure();
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(failure.frameFirst, c.frameFirst);
        EXPECT_EQ(failure.exceptionCode, c.code);
        if (c.kind == BlockFailure::kPastLastRegister || c.kind == BlockFailure::kOddSize) {
            EXPECT_EQ(sent, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, BlockComm, testing::Values(Line::kSerial, Line::kTcp),
                         [](const testing::TestParamInfo<Line>& info) { return tseries_test::LineName(info.param); });

}  // namespace
