// The frame forms of the block transfer against simulated instruments: the
// T-series forms against the T-series personality, the K55 form (the standard
// write frame with its byte count) against the simulator's generic slave. How
// many frames a block takes each way, where each starts, what a frame holds,
// and which write replies count.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "block_comm.h"
#include "tseries_sim_bench.h"

namespace {

using sim::Bytes;
using tseries::CBlockComm;
using tseries::FrameForm;
using tseries_test::Line;
using tseries_test::SimBench;

void GenericSlave(sim::Slave&) {}

int Word(const Bytes& pdu, size_t at) { return pdu[at] << 8 | pdu[at + 1]; }

// Stores a write of either form and answers it as an instrument does.
std::optional<Bytes> Store(sim::Slave& s, const Bytes& pdu, bool byteCount) {
    const size_t data = byteCount ? 6 : 5;
    const int count = Word(pdu, 3);
    if (pdu.size() != data + 2 * size_t(count) || (byteCount && pdu[5] != 2 * count))
        return sim::ExceptionPdu(16, sim::kIllegalDataValue);
    for (int i = 0; i < count; ++i)
        s.holdingRegisters()[size_t(Word(pdu, 1) + i)] = static_cast<uint16_t>(Word(pdu, data + 2 * size_t(i)));
    return Bytes(pdu.begin(), pdu.begin() + 5);
}

struct FormCase {
    const char* name;
    FrameForm form;
    void (*peer)(sim::Slave&);
    unsigned start;
    int size;
    std::vector<std::pair<int, int>> writes;  // first register and count of each frame
    int reads;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class FrameForms : public testing::TestWithParam<FormCase> {};

TEST_P(FrameForms, BlocksGoInTheFramesOfTheirForm) {
    const FormCase& c = GetParam();
    for (const Line line : {Line::kSerial, Line::kTcp}) {
        SimBench bench(line, c.peer);
        std::vector<std::pair<int, int>> seen;
        bench.slave.setHandler(16, [&](sim::Slave& s, const Bytes& pdu) {
            seen.emplace_back(Word(pdu, 1), Word(pdu, 3));
            return Store(s, pdu, c.form.byteCount);
        });
        CBlockComm comm(&bench.link, c.form);
        std::vector<uint8_t> data(static_cast<size_t>(c.size));
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(3 + 11 * i);
        ASSERT_EQ(comm.WriteRegisterBlock(c.start, c.size, data.data()), 1) << tseries_test::LineName(line);
        EXPECT_EQ(seen, c.writes);
        EXPECT_EQ(bench.Bytes(static_cast<uint16_t>(c.start), data.size()), data);
        std::vector<uint8_t> back(data.size(), 0xEE);
        const int before = bench.server->RequestsReceived();
        ASSERT_EQ(comm.ReadRegisterBlock(c.start, c.size, back.data()), 1);
        EXPECT_EQ(bench.server->RequestsReceived() - before, c.reads);
        EXPECT_EQ(back, data);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FrameForms,
    testing::Values(
        FormCase{"long",
                 tseries::kLongFrames,
                 sim::ConfigureT6BS776,
                 40600,
                 600,
                 {{40600, 120}, {40720, 120}, {40840, 60}},
                 3},
        FormCase{
            "short_768",
            tseries::kShortWriteFrames,
            sim::ConfigureT6BS776,
            40600,
            768,
            {{40600, 48}, {40648, 48}, {40696, 48}, {40744, 48}, {40792, 48}, {40840, 48}, {40888, 48}, {40936, 48}},
            4},
        FormCase{
            "short_172", tseries::kShortWriteFrames, sim::ConfigureT6BS776, 43800, 172, {{43800, 48}, {43848, 38}}, 1},
        FormCase{"k55_240", tseries::kK55Frames, GenericSlave, 800, 240, {{800, 80}, {880, 40}}, 2},
        FormCase{"k55_160", tseries::kK55Frames, GenericSlave, 1600, 160, {{1600, 80}}, 1}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// The standard frame as the generic slave takes it, without a handler of ours.
TEST(K55Frames, TheGenericSlaveTakesTheStandardFrame) {
    SimBench bench(Line::kTcp, GenericSlave);
    CBlockComm comm(&bench.link, tseries::kK55Frames);
    std::vector<uint8_t> data(240);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 5);
    ASSERT_EQ(comm.WriteRegisterBlock(800, 240, data.data()), 1);
    EXPECT_EQ(bench.Bytes(800, 240), data);
    // The commit register: address, 16, 3600, one register, two bytes.
    Bytes pdu;
    bench.slave.setHandler(16, [&](sim::Slave& s, const Bytes& request) {
        pdu = request;
        return Store(s, request, true);
    });
    const uint8_t word[2] = {0xA5, 0x5A};
    ASSERT_EQ(comm.WriteRegisterBlock(3600, 2, word), 1);
    EXPECT_EQ(pdu, (Bytes{16, 0x0E, 0x10, 0, 1, 2, 0xA5, 0x5A}));
}

// A write reply that names another place (a late answer to an earlier frame)
// is a failed try in the K55 form; the T-series forms look at address and
// function only.
TEST(WriteEcho, OnlyTheK55FormComparesTheEcho) {
    const struct {
        FrameForm form;
        int wrongReplies;  // before the right one
        int result;
        int requests;
    } cases[] = {
        {tseries::kK55Frames, 1, 1, 2},
        {tseries::kK55Frames, 5, 0, CBlockComm::kTries},
        {tseries::kLongFrames, 5, 1, 1},
        {tseries::kShortWriteFrames, 5, 1, 1},
    };
    for (const auto& c : cases) {
        SimBench bench(Line::kTcp, GenericSlave);
        int wrong = c.wrongReplies;
        bench.slave.setHandler(16, [&](sim::Slave& s, const Bytes& pdu) -> std::optional<Bytes> {
            std::optional<Bytes> reply = Store(s, pdu, c.form.byteCount);
            if (wrong-- > 0) (*reply)[4] = static_cast<uint8_t>((*reply)[4] + 1);  // another count
            return reply;
        });
        CBlockComm comm(&bench.link, c.form);
        const uint8_t data[4] = {1, 2, 3, 4};
        EXPECT_EQ(comm.WriteRegisterBlock(2000, 4, data), c.result) << c.form.writeBytes << " " << c.wrongReplies;
        EXPECT_EQ(bench.server->RequestsReceived(), c.requests) << c.form.writeBytes << " " << c.wrongReplies;
    }
}

}  // namespace
