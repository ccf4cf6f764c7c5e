// The T-series and K55 instruments as the simulator plays them, model by
// model: their blocks read by libmodbus, their write frames (the T-series one
// without its byte-count byte, built here by hand; the K55 one as libmodbus
// sends it), the frame limits refused with exception replies, and the commit
// word and the K55 checksums checked against the guards they were given.
#include <gtest/gtest.h>
#include <modbus.h>

#include <cerrno>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "personalities/register_instrument.h"
#include "sim/models.h"
#include "sim/personalities.h"
#include "sim/server.h"
#include "test_support.h"

namespace {

using simtest::Bytes;
using simtest::Transport;
namespace record = sim::transfer;
namespace registers = sim::registers;

std::vector<const registers::InstrumentRow*> AllRows() {
    std::vector<const registers::InstrumentRow*> rows;
    for (const auto table : {registers::TSeriesRows(), registers::K55Rows()})
        for (const registers::InstrumentRow& row : table) rows.push_back(&row);
    return rows;
}

// A model played by a slave served over TCP, with libmodbus connected to it.
class Served {
public:
    explicit Served(const std::string& model, const sim::Guards& guards = {}) {
        sim::FindModel(model)->configure(slave, guards);
        server_ = sim::Server::StartTcp(slave);
        ctx_ = modbus_new_tcp("127.0.0.1", simtest::TcpPort(*server_));
        modbus_set_slave(ctx_, 1);
        modbus_set_response_timeout(ctx_, 5, 0);
        if (modbus_connect(ctx_) != 0) ADD_FAILURE() << "connect: " << modbus_strerror(errno);
    }
    ~Served() {
        modbus_close(ctx_);
        modbus_free(ctx_);
    }

    modbus_t* ctx() { return ctx_; }
    int Record(size_t at) {
        std::lock_guard<std::mutex> lock(slave.mutex());
        return slave.byteMemory()[at] << 8 | slave.byteMemory()[at + 1];
    }
    // Reads with libmodbus: the values, or nothing with errno set.
    std::optional<std::vector<uint16_t>> Read(int first, int count) {
        std::vector<uint16_t> values(static_cast<size_t>(count));
        errno = 0;
        if (modbus_read_registers(ctx_, first, count, values.data()) != count) return std::nullopt;
        return values;
    }

    sim::Slave slave;

private:
    std::unique_ptr<sim::Server> server_;
    modbus_t* ctx_ = nullptr;
};

TEST(RegisterInstruments, EveryModelServesEachOfItsBlocksInFramesOfItsReadLimit) {
    const auto rows = AllRows();
    // That every model the build makes plug-ins of has its row is checked
    // beside those models (tseries_models_tests), which follow CMake's list.
    ASSERT_FALSE(rows.empty());
    for (const registers::InstrumentRow* row : rows) {
        SCOPED_TRACE(row->name);
        const sim::Model* model = sim::FindModel(row->name);
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->checksCommitWord);
        EXPECT_EQ(model->checksChecksums, std::string(row->name).starts_with("K55"));
        Served served(row->name);
        const int limit = row->frames.readRegisters;
        for (const registers::Block& block : row->blocks) {
            SCOPED_TRACE(block.first);
            for (int first = block.first; first < block.first + int(block.Registers()); first += limit) {
                const int count = std::min<int>(limit, block.first + int(block.Registers()) - first);
                const auto values = served.Read(first, count);
                ASSERT_TRUE(values) << modbus_strerror(errno);
                EXPECT_EQ(*values, served.slave.readHolding(uint16_t(first), uint16_t(count)));
            }
            // One register more runs past the block.
            EXPECT_FALSE(served.Read(block.first + int(block.Registers()) - 1, 2));
            EXPECT_EQ(errno, EMBXILADD) << modbus_strerror(errno);
        }
        EXPECT_FALSE(served.Read(row->blocks[0].first, limit + 1));
        EXPECT_EQ(errno, EMBXILVAL) << modbus_strerror(errno);
        EXPECT_FALSE(served.Read(row->commitRegister, 1)) << "the commit register is not a block";
    }
}

// Block lengths as the register maps give them, read at their last register
// and one past it: the tables above must not merely agree with themselves.
TEST(RegisterInstruments, BlocksEndWhereTheRegisterMapsSay) {
    struct End {
        const char* model;
        uint16_t first;
        int bytes;  // 0: the instrument has no such block
    };
    const End ends[] = {
        {"T3BS556", 40000, 24},  {"T3BS553", 40000, 20},  {"T3BS553", 48000, 736},  {"T3BS557", 48000, 0},
        {"T3BS557", 43400, 32},  {"T3BS558", 43400, 64},  {"T3BS552", 40600, 800},  {"T3BS575", 44200, 8},
        {"T3BS578", 46400, 64},  {"T3HS779", 40200, 6},   {"T3HS742", 40200, 4},    {"T3HS749", 44200, 8},
        {"T3HS748", 46400, 0},   {"T9HS844", 40000, 24},  {"T9HS779", 44400, 1024}, {"T9HS748", 43400, 32},
        {"T7BS740", 40600, 224}, {"T7BS745", 40600, 192}, {"T7BS742", 46400, 64},   {"T9BS548", 44200, 8},
        {"T9BS577", 44200, 40},  {"T9BS570", 40000, 24},  {"T9BS579", 46400, 0},    {"K55B544", 3000, 64},
        {"K55T544", 3000, 0},    {"K55T544", 2000, 40},   {"K55T774", 2000, 24},    {"K55T742", 2800, 16},
        {"K55T742", 3200, 64},   {"K55T757", 3200, 128},  {"T6BS776", 49000, 2208}, {"T6BS779", 49000, 0},
    };
    for (const End& end : ends) {
        SCOPED_TRACE(testing::Message() << end.model << " " << end.first);
        Served served(end.model);
        if (end.bytes == 0) {
            EXPECT_FALSE(served.Read(end.first, 1));
            continue;
        }
        EXPECT_TRUE(served.Read(end.first + end.bytes / 2 - 1, 1)) << modbus_strerror(errno);
        EXPECT_FALSE(served.Read(end.first + end.bytes / 2 - 1, 2));
    }
}

// Bytes of registers first.. in the order they travel.
Bytes Travelled(sim::Slave& slave, uint16_t first, size_t size) {
    Bytes bytes;
    for (uint16_t word : slave.readHolding(first, static_cast<uint16_t>((size + 1) / 2))) {
        bytes.push_back(static_cast<uint8_t>(word >> 8));
        bytes.push_back(static_cast<uint8_t>(word));
    }
    bytes.resize(size);
    return bytes;
}

std::string Text(const Bytes& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    return text.substr(0, text.find('\0'));
}

TEST(RegisterInstruments, ServeABelievableInstrument) {
    struct Case {
        const char* model;
        Bytes hardware;  // the first bytes of the hardware block: each slot's type and channels
        uint16_t firstTagAt;
        uint16_t secondTagAt;  // the second input's tag
    };
    const Case cases[] = {
        {"T3BS553", {1, 8}, 40600, 40625},  // 50-byte input records
        {"T3BS557", {1, 8}, 40600, 40624},  // 48-byte
        {"T3HS748", {1, 8}, 40600, 40624}, {"T9HS844", {1, 8}, 40600, 40624},
        {"T7BS740", {4, 4}, 40600, 40628},  // 56-byte
        {"T9BS570", {1, 8}, 40600, 40625}, {"T6BS778", {1, 8}, 40600, 40624},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        sim::Slave slave;
        sim::FindModel(c.model)->configure(slave);
        EXPECT_EQ(Travelled(slave, 40400, 2), c.hardware);
        EXPECT_EQ(Text(Travelled(slave, 40000, 16)), c.model) << "the alias";
        EXPECT_EQ(Text(Travelled(slave, c.firstTagAt, 16)), "TT-101");
        EXPECT_EQ(Text(Travelled(slave, c.secondTagAt, 16)), "TT-102");
    }
    // The device information names the cards and the model.
    sim::Slave t3bs;
    sim::FindModel("T3BS556")->configure(t3bs);
    const Bytes info = Travelled(t3bs, 46400, 64);
    EXPECT_EQ(info[4], 12) << "relays";
    EXPECT_EQ(Bytes(info.begin() + 6, info.begin() + 10), (Bytes{1, 1, 8, 8}));
    EXPECT_EQ(Text(Bytes(info.begin() + 46, info.end())), "T3BS556-16A");
    // The K55 system block counts the inputs: K55B544 has a virtual channel beside three analog ones.
    for (const auto& [model, analog, virtuals] : {std::tuple{"K55B544", 3, 1}, std::tuple{"K55T742", 4, 0}}) {
        sim::Slave k55;
        sim::FindModel(model)->configure(k55);
        const Bytes system = Travelled(k55, 0, 56);
        EXPECT_EQ(Text(Bytes(system.begin() + 2, system.begin() + 34)), model);
        EXPECT_EQ(system[46] | system[47] << 8, analog) << model;
        EXPECT_EQ(system[50] | system[51] << 8, virtuals) << model;
        EXPECT_EQ(Text(Travelled(k55, 801, 16)), "TT-101") << model;
    }
}

// --- write frames, by hand ---

Bytes Words(uint16_t first, const std::vector<uint16_t>& values, bool byteCount) {
    Bytes pdu{0x10, uint8_t(first >> 8), uint8_t(first), uint8_t(values.size() >> 8), uint8_t(values.size())};
    if (byteCount) pdu.push_back(static_cast<uint8_t>(2 * values.size()));
    for (uint16_t v : values) {
        pdu.push_back(uint8_t(v >> 8));
        pdu.push_back(uint8_t(v));
    }
    return pdu;
}

Bytes Echo(uint16_t first, size_t count) {
    return {0x10, uint8_t(first >> 8), uint8_t(first), uint8_t(count >> 8), uint8_t(count)};
}

std::vector<uint16_t> Counting(size_t count) {
    std::vector<uint16_t> values(count);
    std::iota(values.begin(), values.end(), uint16_t{0x0101});
    return values;
}

struct FrameCase {
    const char* what;
    const char* model;
    uint16_t first;
    size_t count;
    bool byteCount;
    uint8_t exception;  // 0: stored and echoed
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.what; }

const FrameCase kFrames[] = {
    {"T-series frame of 120 registers", "T3BS553", 44400, 120, false, 0},
    {"T-series frame of 121 registers", "T3BS553", 44400, 121, false, 3},
    {"120 registers to an instrument of 96-byte frames", "T3BS575", 44400, 120, false, 3},
    {"48 registers to an instrument of 96-byte frames", "T3BS575", 44400, 48, false, 0},
    {"49 registers to an instrument of 96-byte frames", "T9BS542", 40600, 49, false, 3},
    {"a T-series instrument given the byte-count byte", "T3BS553", 40000, 2, true, 3},
    {"the read-only hardware block", "T3BS553", 40400, 2, false, 2},
    {"the read-only device information", "T7BS745", 46400, 2, false, 2},
    {"past the end of the print block", "T3HS779", 44000, 5, false, 2},
    {"between two blocks", "T7BS740", 40020, 2, false, 2},
    {"K55 frame of 80 registers", "K55T757", 800, 80, true, 0},
    {"K55 frame of 81 registers", "K55T757", 800, 81, true, 3},
    {"a K55 instrument given no byte-count byte", "K55T757", 800, 2, false, 3},
    {"the K55 read-only block", "K55T748", 3200, 2, true, 2},
};

class WriteFrames : public testing::TestWithParam<std::tuple<FrameCase, Transport>> {};

TEST_P(WriteFrames, AreStoredOrRefusedWithAnException) {
    const auto& [c, transport] = GetParam();
    sim::Slave slave;
    sim::FindModel(c.model)->configure(slave);
    simtest::Session session(transport, slave);
    const std::vector<uint16_t> values = Counting(c.count);
    const std::vector<uint16_t> before = slave.readHolding(c.first, uint16_t(c.count));
    session.client().Send(session.Request(Words(c.first, values, c.byteCount)));
    const Bytes expected = session.Reply(c.exception == 0 ? Echo(c.first, c.count) : Bytes{0x90, c.exception});
    EXPECT_EQ(session.client().Receive(expected.size()), expected);
    EXPECT_EQ(slave.readHolding(c.first, uint16_t(c.count)), c.exception == 0 ? values : before);
    std::lock_guard<std::mutex> lock(slave.mutex());
    EXPECT_EQ(slave.byteMemory()[record::kWriteFramesAt + 1], c.exception == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, WriteFrames,
                         testing::Combine(testing::ValuesIn(kFrames),
                                          testing::Values(Transport::kRtu, Transport::kTcp)));

TEST(RegisterInstruments, LibmodbusWritesAK55BlockInItsStandardFrame) {
    Served served("K55T748");
    const std::vector<uint16_t> values = Counting(80);
    ASSERT_EQ(modbus_write_registers(served.ctx(), 1600, 80, values.data()), 80) << modbus_strerror(errno);
    EXPECT_EQ(served.slave.readHolding(1600, 80), values);
    // The same frame to a T-series instrument is not its form.
    Served tseries("T7BS742");
    EXPECT_EQ(modbus_write_registers(tseries.ctx(), 40000, 2, values.data()), -1);
    EXPECT_EQ(errno, EMBXILVAL) << modbus_strerror(errno);
}

// --- the commit ---

Bytes CommitPdu(const registers::InstrumentRow& row, uint8_t low, uint8_t high) {
    Bytes pdu{0x10, uint8_t(row.commitRegister >> 8), uint8_t(row.commitRegister), 0, 1};
    if (row.frames.byteCount) pdu.push_back(2);
    pdu.push_back(low);
    pdu.push_back(high);
    return pdu;
}

TEST(RegisterInstruments, TakeACommitOnlyWithTheirWord) {
    struct Case {
        const char* model;
        std::optional<uint16_t> word;  // the guard
        uint8_t low, high;             // what is sent, in wire order
        bool taken;
    };
    const Case cases[] = {
        {"T3BS553", std::nullopt, 0x12, 0x34, true},  // no guard: any word
        {"T3BS553", 0x5AA5, 0xA5, 0x5A, true},        // low byte first
        {"T3BS553", 0x5AA5, 0x5A, 0xA5, false},      {"T3HS748", 0x5AA5, 0xA5, 0x5B, false},
        {"T9BS548", 0x0000, 0x00, 0x00, true},       {"K55T742", 0xC33C, 0x3C, 0xC3, true},
        {"K55B544", 0xC33C, 0xC3, 0x3C, false},      {"T6BS776", 0x5AA5, 0xA5, 0x5A, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " " << int(c.low) << " " << int(c.high));
        const registers::InstrumentRow& row = registers::RowNamed(c.model);
        sim::Slave slave;
        sim::FindModel(c.model)->configure(slave, {c.word, std::nullopt});
        ASSERT_TRUE(slave.handle(Words(row.blocks[0].first, {1, 2}, row.frames.byteCount)));
        const auto reply = slave.handle(CommitPdu(row, c.low, c.high));
        ASSERT_TRUE(reply);
        EXPECT_EQ(*reply, c.taken ? Echo(row.commitRegister, 1) : (Bytes{0x90, 3}));
        std::lock_guard<std::mutex> lock(slave.mutex());
        const auto at = [&](size_t a) { return slave.byteMemory()[a] << 8 | slave.byteMemory()[a + 1]; };
        EXPECT_EQ(at(record::kCommitsAt), c.taken ? 1 : 0);
        EXPECT_EQ(at(record::kCommitsRefusedAt), c.taken ? 0 : 1);
        EXPECT_EQ(at(record::kCommitWordAt), c.low << 8 | c.high) << "as sent";
        EXPECT_EQ(at(record::kWritesBeforeCommitAt), c.taken ? 1 : 0);
    }
    // Two registers at the commit register, or one at another model's commit register, commit nothing.
    sim::Slave slave;
    sim::FindModel("T3BS557")->configure(slave);
    EXPECT_EQ(slave.handle(Words(48000, {1, 2}, false)), (Bytes{0x90, 3}));
    EXPECT_EQ(slave.handle(Words(48500, {0x5AA5}, false)), (Bytes{0x90, 2}));
    EXPECT_EQ(slave.handle(Words(48000, {0x5AA5}, false)), Echo(48000, 1));
    // Nor does function 6, which these instruments do not take.
    EXPECT_EQ(slave.handle({0x06, 0xBB, 0x80, 0x5A, 0xA5}), (Bytes{0x86, 1}));
    EXPECT_EQ(slave.handle({0x04, 0x9C, 0x40, 0x00, 0x01}), (Bytes{0x84, 1}));
}

// --- the K55 checksums ---

// Sets the checksum of the record of `bytes` at `first` with that addend.
void Seal(modbus_t* ctx, sim::Slave& slave, uint16_t first, size_t bytes, uint32_t addend) {
    Bytes record = Travelled(slave, first, bytes);
    const uint32_t sum = std::accumulate(record.begin(), record.end() - 4, addend);
    const uint16_t low = static_cast<uint16_t>((sum & 0xFF) << 8 | (sum >> 8 & 0xFF));
    const uint16_t high = static_cast<uint16_t>((sum >> 16 & 0xFF) << 8 | (sum >> 24));
    const uint16_t words[2] = {low, high};
    ASSERT_EQ(modbus_write_registers(ctx, first + int(bytes / 2) - 2, 2, words), 2) << modbus_strerror(errno);
}

TEST(RegisterInstruments, AK55TakesACommitOnlyWhileEveryChecksumHolds) {
    struct Case {
        const char* model;
        uint16_t record;  // the first register of the record changed
        size_t bytes;     // the record's length
    };
    const Case cases[] = {
        {"K55T757", 0, 56},     // the system block
        {"K55T757", 830, 60},   // input record 2
        {"K55B544", 1666, 44},  // alarm record 4
        {"K55B544", 3016, 32},  // virtual-channel record 2
        {"K55T742", 2800, 16},  // the short communication block
        {"K55T544", 2000, 40},  // the long print block
    };
    constexpr uint32_t kAddend = 0x1234;
    const sim::Guards guards{0xC33C, kAddend};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " " << c.record);
        Served served(c.model, guards);
        const uint16_t commit[1] = {0x3CC3};  // 0xC33C, low byte first
        ASSERT_EQ(modbus_write_registers(served.ctx(), 3600, 1, commit), 1) << "the instrument starts consistent";
        const uint16_t changed[1] = {0x4142};
        ASSERT_EQ(modbus_write_registers(served.ctx(), c.record + 1, 1, changed), 1);
        EXPECT_EQ(modbus_write_registers(served.ctx(), 3600, 1, commit), -1);
        EXPECT_EQ(errno, EMBXILVAL);
        EXPECT_EQ(served.Record(record::kBadChecksumAt), c.record);
        Seal(served.ctx(), served.slave, c.record, c.bytes, kAddend + 1);
        EXPECT_EQ(modbus_write_registers(served.ctx(), 3600, 1, commit), -1) << "a wrong addend";
        Seal(served.ctx(), served.slave, c.record, c.bytes, kAddend);
        EXPECT_EQ(modbus_write_registers(served.ctx(), 3600, 1, commit), 1) << modbus_strerror(errno);
        EXPECT_EQ(served.Record(record::kCommitsAt), 2);
        EXPECT_EQ(served.Record(record::kCommitsRefusedAt), 2);
    }
    // Without an addend the checksums are not looked at.
    Served unguarded("K55T757");
    const uint16_t changed[1] = {0x4142};
    ASSERT_EQ(modbus_write_registers(unguarded.ctx(), 801, 1, changed), 1);
    const uint16_t commit[1] = {0x1234};
    EXPECT_EQ(modbus_write_registers(unguarded.ctx(), 3600, 1, commit), 1) << modbus_strerror(errno);
}

}  // namespace
