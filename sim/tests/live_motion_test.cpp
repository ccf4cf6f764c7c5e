// Live values that move: slowly, inside the channels' ranges, the same at the
// same second, and served by instrument-sim while it runs.
#include "sim/live_motion.h"

#include <gtest/gtest.h>
#include <modbus.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <regex>
#include <thread>

#include "sim/models.h"
#include "test_support.h"

namespace {

using sim::LiveWord;

// The value of a one-register word at a second.
uint16_t WordAt(std::string_view model, bool input, uint16_t address, double seconds) {
    for (const LiveWord& word : sim::LiveWordsAt(model, seconds)) {
        if (word.input == input && word.address == address) return word.value;
    }
    ADD_FAILURE() << model << " has no live word at " << address;
    return 0;
}

float FloatAt(std::string_view model, bool input, uint16_t address, double seconds, bool highFirst) {
    const uint32_t first = WordAt(model, input, address, seconds);
    const uint32_t second = WordAt(model, input, static_cast<uint16_t>(address + 1), seconds);
    const uint32_t bits = highFirst ? first << 16 | second : second << 16 | first;
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Each moving value over an hour (longer than any of its periods): inside its
// range, and never more than a small step from one second to the next.
TEST(LiveMotion, ValuesMoveSlowlyInsideTheirRanges) {
    struct Case {
        const char* model;
        bool input;
        uint16_t address;
        bool isFloat;
        double low, high, step;  // the range and the most a second may change
    };
    const Case cases[] = {
        {"ZM44744", true, 101, false, 0, 30000, 130},   // counts of 4-20 mA
        {"ZM44744", true, 102, false, 0, 30000, 100},   // counts of -5..5 V
        {"ZM44744", true, 103, false, 0, 0x7FFF, 4},    // tenths of a degree
        {"ZM44744", true, 106, false, 0, 30000, 80},    // counts of 0..400 Ohm
        {"ZM44744", true, 107, false, 0, 0x7FFF, 30},   // Hz
        {"H7MD724", false, 0, true, 0, 1e6, 0.1},       // flow
        {"H7MD724", false, 4, true, 0, 1e6, 0.1},       // temperature
        {"W54N74x", true, 99, true, 0, 250, 0.1},       // rate, range 250 m3/h
        {"Y8BS574", false, 0x26, false, 0, 25000, 25},  // 0..250.0 V
        {"Y8BS574", false, 0x27, false, 0, 333, 2},     // 0..5.00 A at a ratio of 15
        {"Y8BS574", false, 0x28, false, 0, 65535, 80},  // -1000..1000 kW, unsigned raw
        {"Y8BS574", false, 0x29, false, 0, 100, 1},     // power factor up to 1.00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.address));
        double previous = 0;
        double least = 1e300;
        double most = -1e300;
        for (int second = 0; second < 3600; second += 1) {
            const double value = c.isFloat ? FloatAt(c.model, c.input, c.address, second, c.model[0] == 'H')
                                           : WordAt(c.model, c.input, c.address, second);
            ASSERT_GE(value, c.low) << second;
            ASSERT_LE(value, c.high) << second;
            if (second > 0) {
                ASSERT_LE(std::fabs(value - previous), c.step) << second;
            }
            previous = value;
            least = std::min(least, value);
            most = std::max(most, value);
        }
        EXPECT_GT(most - least, 4 * c.step) << "it moves";
    }
    // Totals count up; the rest stands still.
    EXPECT_LT(WordAt("W54N74x", true, 109, 0), WordAt("W54N74x", true, 109, 100));
    EXPECT_GT(WordAt("H7MD724", false, 9, 1000), WordAt("H7MD724", false, 9, 0));
    EXPECT_TRUE(sim::LiveWordsAt("K04T77x", 10).empty());
    EXPECT_TRUE(sim::LiveWordsAt("", 10).empty());
}

TEST(LiveMotion, MovingWritesTheWordsIntoTheInstrument) {
    sim::Slave slave(1);
    sim::FindModel("ZM44744")->configure(slave);
    EXPECT_EQ(slave.inputRegisters()[104], 1) << "the switch";
    sim::MoveLiveValues(slave, "ZM44744", 75);
    for (const LiveWord& word : sim::LiveWordsAt("ZM44744", 75))
        EXPECT_EQ((word.input ? slave.inputRegisters() : slave.holdingRegisters())[word.address], word.value);
    EXPECT_EQ(slave.inputRegisters()[104], 1) << "the switch stands still";
    EXPECT_EQ(slave.inputRegisters()[105], 0x8170) << "the open input stays open";
}

// instrument-sim moves its instruments' live values while it serves.
TEST(LiveMotion, TheProgramServesMovingValues) {
    simtest::ChildProcess program({simtest::ProgramPath("instrument-sim"), "--tcp", "0", "--model", "ZM44744"});
    const auto line = program.ReadLine();
    ASSERT_TRUE(line);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(*line, match, std::regex(R"(tcp 127\.0\.0\.1:(\d+))"))) << *line;
    modbus_t* ctx = modbus_new_tcp("127.0.0.1", std::stoi(match[1]));
    modbus_set_slave(ctx, 1);
    ASSERT_EQ(modbus_connect(ctx), 0);
    const auto read = [ctx] {
        uint16_t word = 0;
        EXPECT_EQ(modbus_read_input_registers(ctx, 101, 1, &word), 1);
        return word;
    };
    const uint16_t first = read();
    bool moved = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!moved && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        moved = read() != first;
    }
    EXPECT_TRUE(moved);
    modbus_close(ctx);
    modbus_free(ctx);
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Finish(), 0) << program.Err();
}

}  // namespace
