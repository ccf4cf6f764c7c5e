// The personalities of the 38-operation instruments answer their functions
// from the fixture memories, and refuse malformed requests with exceptions.
#include <gtest/gtest.h>
#include <modbus.h>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <vector>

#include "sim/models.h"
#include "sim/personalities.h"
#include "sim/server.h"
#include "test_support.h"

using sim::Bytes;

namespace {

// A slave playing the model, as instrument-sim --model does.
std::unique_ptr<sim::Slave> Configured(const char* model) {
    const sim::Model* found = sim::FindModel(model);
    if (found == nullptr) throw std::runtime_error(model);
    auto slave = std::make_unique<sim::Slave>();
    found->configure(*slave);
    return slave;
}

struct PduCase {
    const char* model;
    Bytes request;
    Bytes reply;
};

}  // namespace

TEST(Personalities38, AnswerFromTheirFixtures) {
    const PduCase cases[] = {
        // Read Device Identification, product code "ZM447".
        {"ZM44744",
         {0x2B, 0x0E, 0x04, 0x01},
         {0x2B, 0x0E, 0x04, 0x01, 0x00, 0x00, 0x01, 0x01, 5, 'Z', 'M', '4', '4', '7'}},
        {"ZM44744", {0x2B, 0x0E, 0x04, 0x02}, {0xAB, 0x02}},
        // The identity request in the three layouts.
        {"ZM44744", {0x41, 0x00, 0x00}, {0x41, 'Z', 'M', '4', '4', '7', '4', '4', '1'}},
        {"H7MD724", {0x41, 0x00, 0x00}, {0x41, 12, 'Z', 'J', 'H', '7', 'M', 'D', '7', '2', '4', '1', '0', '2'}},
        {"W54N74x", {0x41, 0x00, 0x00}, {0x41, 0, 8, 'W', '5', '4', 'N', '7', '4', '1', '2'}},
        // Block A: the five group counts 4, 4, 0, 0, 0 at registers 4 to 8.
        {"ZM44744", {0x64, 0x00, 0x04, 0x00, 0x02}, {0x64, 4, 0x00, 0x04, 0x00, 0x04}},
        // Block B: the head, then the signal types.
        {"ZM44744", {0x66, 0x00, 0x04, 0x00, 0x02}, {0x66, 4, 0x00, 100, 0x00, 200}},
        {"ZM44744", {0x66, 0x02, 0x06, 26, 3, 15, 10, 20, 30}, {0x66, 0x02, 0x06}},
        {"ZM44744", {0x66, 0x02}, {0xE6, 0x03}},
        // Discrete inputs 1, 0, 1, 1, 0, 0, 0, 1 packed least significant bit first.
        {"ZM44744", {0x02, 0x00, 0x00, 0x00, 0x08}, {0x02, 1, 0x8D}},
        {"ZM44744", {0x02, 0x00, 0x02, 0x00, 0x03}, {0x02, 1, 0x03}},
        {"ZM44744", {0x04, 0x00, 101, 0x00, 0x01}, {0x04, 2, 0x3A, 0x98}},
        // Configuration memory: measuring kind 5 at 0, the instrument number at 896.
        {"H7MD724", {0x23, 0x00, 0x00, 0x01}, {0x23, 1, 5}},
        {"H7MD724", {0x23, 0x03, 0x80, 0x06}, {0x23, 6, 1, 2, 10, 15, 0x31, 0x32}},
        {"H7MD724", {0x23, 0x05, 0xF0, 0x10}, {0xA3, 0x02}},  // past 1528 bytes
        {"H7MD724", {0x23, 0x00, 0x00}, {0xA3, 0x03}},
        // w0 = 12.5 high word first.
        {"H7MD724", {0x03, 0x00, 0x00, 0x00, 0x02}, {0x03, 4, 0x41, 0x48, 0x00, 0x00}},
        {"H7MD724", {0x30, 0x01, 26, 3, 15, 10, 20, 30}, {0x30, 0x01}},
        {"H7MD724", {0x30, 0x02, 26, 3, 15, 10, 20, 30}, {0xB0, 0x03}},
        // Unit selections 1, 2, 1 and the rate 10.0 low word first.
        {"W54N74x", {0x04, 0x00, 115, 0x00, 0x03}, {0x04, 6, 0, 1, 0, 2, 0, 1}},
        {"W54N74x", {0x04, 0x00, 99, 0x00, 0x02}, {0x04, 4, 0x00, 0x00, 0x41, 0x20}},
        {"W54N74x", {0x30, 0x01, 26, 3, 15, 10, 20, 30}, {0x30, 0x01}},
    };
    for (const PduCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " function " << int(c.request[0]));
        const auto slave = Configured(c.model);
        const auto reply = slave->handle(c.request);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(*reply, c.reply);
    }
}

TEST(Personalities38, ClockFramesAreStored) {
    struct Case {
        const char* model;
        Bytes request;
        size_t storedAt;
    } cases[] = {
        {"ZM44744", {0x66, 0x02, 0x06, 26, 12, 31, 23, 59, 58}, 0x0100},
        {"H7MD724", {0x30, 0x01, 26, 12, 31, 23, 59, 58}, 0xF000},
        {"W54N74x", {0x30, 0x01, 26, 12, 31, 23, 59, 58}, 0xF000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const auto slave = Configured(c.model);
        ASSERT_TRUE(slave->handle(c.request).has_value());
        const auto& memory = slave->byteMemory();
        EXPECT_EQ(Bytes(memory.begin() + long(c.storedAt), memory.begin() + long(c.storedAt) + 6),
                  (Bytes{26, 12, 31, 23, 59, 58}));
    }
}

TEST(Personalities38, LibmodbusReadsTheFlowMeterOverTcp) {
    const auto slave = Configured("W54N74x");
    const auto server = sim::Server::StartTcp(*slave);
    modbus_t* ctx = modbus_new_tcp("127.0.0.1", simtest::TcpPort(*server));
    ASSERT_NE(ctx, nullptr);
    ASSERT_EQ(modbus_set_slave(ctx, 1), 0);
    ASSERT_EQ(modbus_connect(ctx), 0) << modbus_strerror(errno);
    uint16_t registers[12] = {};
    EXPECT_EQ(modbus_read_input_registers(ctx, 99, 12, registers), 12);
    EXPECT_EQ(registers[0], 0x0000);
    EXPECT_EQ(registers[1], 0x4120);  // 10.0
    EXPECT_EQ(registers[8], 123);     // whole total, low word first
    EXPECT_EQ(registers[10], 456);    // thousandths
    modbus_close(ctx);
    modbus_free(ctx);
}
