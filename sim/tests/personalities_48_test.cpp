// The 48-operation meters Y8BS574 and K38J547 as the simulator plays them:
// every function their modules use, answered from the fixture's memory laid
// out as the instruments describe it, on both transports.
#include <gtest/gtest.h>
#include <modbus.h>

#include <regex>
#include <string>
#include <vector>

#include "sim/models.h"
#include "sim/recorded_history.h"
#include "sim/slave.h"
#include "test_support.h"

namespace {

using simtest::Bytes;
using simtest::ReadPdu;
using simtest::ReadReplyPdu;
using simtest::Transport;

// Plays two meter models against tables of raw exchanges and compares the answers byte for byte. A
// table holds requests and replies as PDUs, starting at the function code, and the session frames
// them for RTU or TCP, so one table serves both transports. The parameterized test sends a table
// in order to one slave, because a clock set by one exchange is read back by the next. The last
// test starts the simulator as a separate process and reads the second model's live values through
// libmodbus.
struct Exchange {
    const char* what;
    Bytes request;
    Bytes reply;
};

struct MeterCase {
    const char* model;
    std::vector<Exchange> exchanges;  // in order: later ones may see earlier ones' effects
};

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The parentheses choose the constructor of a count and a value; braces would mean a list of two
// elements.
Bytes Zeros(size_t count) { return Bytes(count, 0); }

// Records of the 0x13 answer from 2026-03-15 10:20:30 instrument time,
// `interval` seconds apart: the recorded history, low byte first.
Bytes History(int records, int channels, int interval) {
    // The instrument's clock reading counted as if it were UTC: midnight of that day is
    // 1773532800, and 10:20:30 adds 37230 seconds.
    constexpr int64_t kFrom = 1773570030;
    Bytes bytes;
    for (int j = 0; j < records; ++j) {
        for (int c = 0; c < channels; ++c) {
            // Widened to 64 bits before the multiplication. Channels vary fastest: History(2, 4,
            // 60) gives four words for 10:20:30, then four for 10:21:30, 16 bytes in all.
            const uint16_t word = sim::meter48::RecordedWord(kFrom + int64_t{j} * interval, c);
            bytes.push_back(static_cast<uint8_t>(word & 0xFF));
            bytes.push_back(static_cast<uint8_t>(word >> 8));
        }
    }
    return bytes;
}

const MeterCase& Y8BS574() {
    // Static, because Param keeps a pointer to it. Channel blocks start at 0xC040, 80 bytes apart,
    // with the name at offset 1, the unit at 17, the kind at 34 and the ratio at 71. The sums fill
    // only the low address byte, so for channel 2 an offset above 31 would no longer fit. Numbers
    // in this memory go low byte first: 0xC4, 0x09 is 2500. The energy words make the signed
    // 64-bit number -4567. A refusal is the function code plus 0x80 and an exception code.
    static const MeterCase kCase{
        "Y8BS574",
        {
            {"channel count and interval index", {0x16, 0xC0, 0x00, 0x00, 0x02}, {0x16, 2, 4, 6}},
            {"name of channel 0 in GBK, 16 bytes",
             {0x16, 0xC0, 0x41, 0x00, 0x10},
             Concat({{0x16, 16, 0xB5, 0xE7, 0xD1, 0xB9, 'A'}, Zeros(11)})},
            {"unit of channel 2", {0x16, 0xC0, 0x40 + 160 + 17, 0x00, 0x03}, {0x16, 3, 'k', 'W', 0}},
            {"kind letter, range low and high of channel 0",
             {0x16, 0xC0, 0x62, 0x00, 0x07},
             {0x16, 7, 'P', 0x00, 0x00, 1, 0xC4, 0x09, 1}},
            {"ratio of channel 1", {0x16, 0xC0, 0x40 + 80 + 71, 0x00, 0x03}, {0x16, 3, 150, 0, 1}},
            {"live values from register 38", ReadPdu(3, 0x26, 4), ReadReplyPdu(3, {22000, 150, 60000, 98})},
            {"energy Q, least significant word first", ReadPdu(3, 0x34 + 4, 4),
             ReadReplyPdu(3, {0xEE29, 0xFFFF, 0xFFFF, 0xFFFF})},
            {"clock", {0x14, 0x00}, {0x14, 6, 26, 3, 15, 10, 20, 30}},
            {"set clock", {0x30, 0x01, 27, 1, 2, 3, 4, 5}, {0x30, 0x01, 27, 1, 2, 3, 4, 5}},
            {"clock as set", {0x14, 0x00}, {0x14, 6, 27, 1, 2, 3, 4, 5}},
            {"set clock to month 13", {0x30, 0x01, 27, 13, 2, 3, 4, 5}, {0xB0, 0x03}},
            {"records from a time",
             {0x13, 26, 3, 15, 10, 20, 30, 2, 4},
             Concat({{0x13, 7 + 16, 26, 3, 15, 10, 20, 30, 2}, History(2, 4, 60)})},
            {"identity", {0x41, 0x00, 0x00}, {0x41, 8, 'Y', '8', 'B', 'S', '5', '7', '4', '1'}},
            {"another request of the identity function", {0x41, 0x01, 0x00}, {0xC1, 0x03}},
            {"no bytes asked", {0x16, 0xC0, 0x00, 0x00, 0x00}, {0x96, 0x03}},
            {"bytes past the memory", {0x16, 0xFF, 0xFF, 0x00, 0x02}, {0x96, 0x02}},
        },
    };
    return kCase;
}

const MeterCase& K38J547() {
    // Differs from the other meter in its details: three channels, records 1200 seconds apart, and
    // an identity whose length takes two bytes. The 0x13 reply counts six time bytes, one byte for
    // the number of records and two bytes per value, so two records of three channels give 7 + 12.
    // Asked for no channels, it reports 0 records although 5 were requested. Day 0 makes the time
    // invalid.
    static const MeterCase kCase{
        "K38J547",
        {
            {"channel count and interval index", {0x16, 0xC0, 0x00, 0x00, 0x02}, {0x16, 2, 3, 10}},
            {"17 name bytes without a 0",
             {0x16, 0xC0, 0x02, 0x00, 0x11},
             {0x16, 17, 'K', '3', '8', 'J', '5', '4', '7', ' ', 0xB5, 0xE7, 0xC4, 0xDC, 0xB1, 0xED, ' ', '0', '1'}},
            {"flag bytes of the channel blocks", {0x16, 0xC0, 0x40 + 80, 0x00, 0x01}, {0x16, 1, 5}},
            {"unit of channel 2 in GBK", {0x16, 0xC0, 0x40 + 160 + 17, 0x00, 0x03}, {0x16, 3, 0xA1, 0xE6, 0}},
            {"range of channel 1, low above high",
             {0x16, 0xC0, 0x40 + 80 + 34, 0x00, 0x07},
             {0x16, 7, 'R', 0xE8, 0x03, 1, 0x00, 0x00, 1}},
            {"live values from register 32", ReadPdu(3, 0x20, 3), ReadReplyPdu(3, {65535, 0, 32768})},
            {"energy of channel 1", ReadPdu(3, 0x30 + 4, 4), ReadReplyPdu(3, {0xFF06, 0xFFFF, 0xFFFF, 0xFFFF})},
            {"records from a time",
             {0x13, 26, 3, 15, 10, 20, 30, 2, 3},
             Concat({{0x13, 7 + 12, 26, 3, 15, 10, 20, 30, 2}, History(2, 3, 1200)})},
            {"identity", {0x41, 0x00, 0x00}, {0x41, 0, 8, 'K', '3', '8', 'J', '5', '4', '7', '0'}},
            {"records for no channels", {0x13, 26, 3, 15, 10, 20, 30, 5, 0}, {0x13, 7, 26, 3, 15, 10, 20, 30, 0}},
            {"records from an invalid time", {0x13, 26, 3, 0, 10, 20, 30, 1, 3}, {0x93, 0x03}},
        },
    };
    return kCase;
}

struct Param {
    const MeterCase* meter;
    Transport transport;
};

class Meter48Personality : public testing::TestWithParam<Param> {};

TEST_P(Meter48Personality, AnswersEveryFunctionFromTheDescribedLayout) {
    // A fresh slave for each case, so a clock set on one transport does not show in the run on the
    // other.
    sim::Slave slave(1);
    const sim::Model* model = sim::FindModel(GetParam().meter->model);
    ASSERT_NE(model, nullptr);
    model->configure(slave);
    simtest::Session session(GetParam().transport, slave);
    for (const Exchange& exchange : GetParam().meter->exchanges) {
        SCOPED_TRACE(exchange.what);
        session.client().Send(session.Request(exchange.request));
        const Bytes expected = session.Reply(exchange.reply);
        EXPECT_EQ(session.client().Receive(expected.size()), expected);
    }
}

// GoogleTest requires these names to be unique within the suite and made of letters, digits and
// underscores, hence model and transport joined by an underscore.
std::string Name(const testing::TestParamInfo<Param>& info) {
    return std::string(info.param.meter->model) + "_" + simtest::TransportName(info.param.transport);
}

INSTANTIATE_TEST_SUITE_P(Meters, Meter48Personality,
                         testing::Values(Param{&Y8BS574(), Transport::kRtu}, Param{&Y8BS574(), Transport::kTcp},
                                         Param{&K38J547(), Transport::kRtu}, Param{&K38J547(), Transport::kTcp}),
                         Name);

// What a user runs: the program plays the model, and libmodbus reads its live
// values.
TEST(Meter48Program, ServesTheModelToLibmodbus) {
    simtest::ChildProcess program({simtest::ProgramPath("instrument-sim"), "--tcp", "0", "--model", "K38J547"});
    const auto line = program.ReadLine();
    ASSERT_TRUE(line.has_value());
    std::smatch match;
    // The whole line has to match. The match refers to the characters of the line, so the line
    // must stay alive until the port is taken from it.
    ASSERT_TRUE(std::regex_match(*line, match, std::regex(R"(tcp 127\.0\.0\.1:(\d+))"))) << *line;
    modbus_t* ctx = modbus_new_tcp("127.0.0.1", std::stoi(match[1]));
    ASSERT_NE(ctx, nullptr);
    modbus_set_slave(ctx, 1);
    ASSERT_EQ(modbus_connect(ctx), 0) << modbus_strerror(errno);
    uint16_t values[3] = {};
    EXPECT_EQ(modbus_read_registers(ctx, 0x20, 3, values), 3) << modbus_strerror(errno);
    // Released before the values are compared; the read above is an EXPECT, so a failed read still
    // reaches this point.
    modbus_close(ctx);
    modbus_free(ctx);
    EXPECT_EQ(values[0], 65535);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 32768);
}

}  // namespace
