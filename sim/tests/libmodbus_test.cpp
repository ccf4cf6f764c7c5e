// libmodbus, an independent master, against the simulator over both transports.
#include <gtest/gtest.h>
#include <modbus.h>

#include <cerrno>
#include <memory>

#include "sim/server.h"
#include "test_support.h"

namespace {

using simtest::Transport;

// Runs a real libmodbus client against the simulator, with every test body executed once over the
// pseudo-terminal and once over TCP. SetUp starts the server on slave_ and then connects ctx_ to
// it; TearDown releases the client. Tests reach the registers from both ends, filling or
// inspecting slave_ directly and going through ctx_ for the other side, so an error cannot cancel
// itself out on the way back.
class LibmodbusMaster : public testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        if (GetParam() == Transport::kRtu) {
            server_ = sim::Server::StartPty(slave_);
            ctx_ = modbus_new_rtu(simtest::PtyPath(*server_).c_str(), 9600, 'N', 8, 1);
        } else {
            server_ = sim::Server::StartTcp(slave_);
            ctx_ = modbus_new_tcp("127.0.0.1", simtest::TcpPort(*server_));
        }
        ASSERT_NE(ctx_, nullptr);
        // Needed on both transports: an RTU context has no usable address until one is set, and a
        // TCP context starts with unit 0xFF.
        ASSERT_EQ(modbus_set_slave(ctx_, 1), 0);
        ASSERT_EQ(modbus_set_response_timeout(ctx_, 5, 0), 0);
        ASSERT_EQ(modbus_connect(ctx_), 0) << modbus_strerror(errno);
    }
    void TearDown() override {
        // gtest calls TearDown even after a fatal failure in SetUp, so the context may still be
        // null.
        if (ctx_ != nullptr) {
            modbus_close(ctx_);
            modbus_free(ctx_);
        }
    }

    // Declared before server_, so it is destroyed after the server that was started on it.
    sim::Slave slave_;
    std::unique_ptr<sim::Server> server_;
    modbus_t* ctx_ = nullptr;
};

TEST_P(LibmodbusMaster, ReadsHoldingRegisters) {
    slave_.writeHolding(100, {1, 0x8000, 0xFFFF, 42});
    uint16_t values[4] = {};
    ASSERT_EQ(modbus_read_registers(ctx_, 100, 4, values), 4) << modbus_strerror(errno);
    EXPECT_EQ(std::vector<uint16_t>(values, values + 4), (std::vector<uint16_t>{1, 0x8000, 0xFFFF, 42}));
}

TEST_P(LibmodbusMaster, ReadsInputRegisters) {
    // 65530 + 6 = 65536, so the read ends exactly on the last register, 65535, and must still be
    // accepted.
    slave_.writeInput(65530, {9, 8, 7, 6, 5, 4});
    uint16_t values[6] = {};
    ASSERT_EQ(modbus_read_input_registers(ctx_, 65530, 6, values), 6) << modbus_strerror(errno);
    EXPECT_EQ(std::vector<uint16_t>(values, values + 6), (std::vector<uint16_t>{9, 8, 7, 6, 5, 4}));
}

TEST_P(LibmodbusMaster, WritesSingleAndMultipleRegisters) {
    ASSERT_EQ(modbus_write_register(ctx_, 7, 0xBEEF), 1) << modbus_strerror(errno);
    // 123 registers is the most one Modbus write request can carry. The values 1, 4, 7 up to 367
    // are all different, so a shifted or swapped register shows.
    std::vector<uint16_t> many(123);
    for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<uint16_t>(i * 3 + 1);
    ASSERT_EQ(modbus_write_registers(ctx_, 1000, static_cast<int>(many.size()), many.data()), 123)
        << modbus_strerror(errno);
    EXPECT_EQ(slave_.readHolding(7, 1), std::vector<uint16_t>{0xBEEF});
    EXPECT_EQ(slave_.readHolding(1000, 123), many);
}

// The out-of-range requests, each refused with "illegal data address".
struct Refusal {
    const char* name;
    int (*request)(modbus_t* ctx);
};

// Each range starts on a valid register and runs past 65535: 65535 + 2, 65500 + 125 and 65534 + 3
// all exceed 65536. The counts themselves are legal, so only the address can be the reason for
// refusal.
const Refusal kRefusals[] = {
    {"ReadHoldingPastTheEnd",
     [](modbus_t* ctx) {
         uint16_t values[2];
         return modbus_read_registers(ctx, 65535, 2, values);
     }},
    {"ReadInputPastTheEnd",
     [](modbus_t* ctx) {
         uint16_t values[125];
         return modbus_read_input_registers(ctx, 65500, 125, values);
     }},
    {"WriteMultiplePastTheEnd",
     [](modbus_t* ctx) {
         const uint16_t values[3] = {1, 2, 3};
         return modbus_write_registers(ctx, 65534, 3, values);
     }},
};

TEST_P(LibmodbusMaster, GetsIllegalDataAddressForRangesPastTheEnd) {
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        // Cleared each time so that the code left by the previous refusal cannot pass for this
        // one.
        errno = 0;
        EXPECT_EQ(refusal.request(ctx_), -1);
        EXPECT_EQ(errno, EMBXILADD) << modbus_strerror(errno);
    }
    // Refusals leave the link in step: a normal request still works.
    uint16_t value = 1;
    // The value starts at 1 and the register was never written, so the 0 expected below must have
    // come from the reply.
    EXPECT_EQ(modbus_read_registers(ctx_, 0, 1, &value), 1) << modbus_strerror(errno);
    EXPECT_EQ(value, 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, LibmodbusMaster, testing::Values(Transport::kRtu, Transport::kTcp),
                         [](const testing::TestParamInfo<Transport>& info) {
                             return simtest::TransportName(info.param);
                         });

}  // namespace
