// The framing rules of both lines, the IPv4 test and the time-out table,
// checked against values worked out by hand from the Modbus documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crc/crc16_modbus.h"
#include "modbus_r.h"
#include "rtu_framing.h"
#include "serial_timeouts.h"
#include "tcp_framing.h"

using Bytes = std::vector<uint8_t>;

namespace {

Bytes WithCrc(Bytes frame) {
    const uint16_t crc = crc::Crc16Modbus(frame.data(), frame.size());
    frame.push_back(crc & 0xFF);
    frame.push_back(crc >> 8);
    return frame;
}

}  // namespace

TEST(Framing, CrcOfTheCheckString) {
    const std::string digits = "123456789";
    EXPECT_EQ(crc::Crc16Modbus(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()), 0x4B37);
    const Bytes wire = wirelink::BuildRtuRequest(reinterpret_cast<const uint8_t*>(digits.data()), digits.size());
    EXPECT_EQ(wire[9], 0x37);
    EXPECT_EQ(wire[10], 0x4B);
}

TEST(Framing, ReadTenRegistersOnBothLines) {
    const Bytes frame = {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A};
    EXPECT_EQ(wirelink::BuildRtuRequest(frame.data(), frame.size()),
              (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xC5, 0xCD}));
    EXPECT_EQ(wirelink::BuildMbapRequest(1, frame.data(), frame.size()),
              (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}));
}

TEST(Framing, TransactionIdsWrapAfterSixteen) {
    int id = 0;
    std::vector<int> seen;
    for (int i = 0; i < 17; ++i) seen.push_back(id = wirelink::NextTransactionId(id));
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen[15], 16);
    EXPECT_EQ(seen[16], 1);
}

TEST(Framing, ExpectedRtuReplyLength) {
    struct Case {
        Bytes start;
        int expected;
    } cases[] = {
        {{}, 0},
        {{0x01}, 0},
        {{0x01, 0x03}, 0},                 // byte count not there yet
        {{0x01, 0x03, 0x14}, 3 + 20 + 2},  // ten registers
        {{0x01, 0x04, 0x02}, 7},
        {{0x01, 0x02, 0x01}, 6},
        {{0x01, 0x06}, 8},
        {{0x01, 0x10}, 8},
        {{0x01, 0x83}, 5},   // exception
        {{0x01, 0x41}, -1},  // vendor identity: the line tells
        {{0x01, 0x13}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wirelink::ExpectedRtuReplyLength(c.start.data(), c.start.size()), c.expected)
            << "first bytes " << c.start.size();
}

TEST(Framing, JudgeRtuReply) {
    const Bytes twoRegs = WithCrc({0x01, 0x03, 0x04, 0x12, 0x34, 0xAB, 0xCD});
    Bytes badCrc = twoRegs;
    badCrc.back() ^= 0xFF;
    Bytes trailingNoise = twoRegs;
    trailingNoise.push_back(0x55);
    const Bytes exception = WithCrc({0x01, 0x83, 0x02});
    const Bytes vendor = WithCrc({0x01, 0x41, 'Z', 'M', '4', '4', '7', '4', '4', 0});
    const Bytes incomplete(twoRegs.begin(), twoRegs.end() - 1);
    Bytes overlongVendor = WithCrc(Bytes(520, 0x41));

    struct Case {
        const char* name;
        Bytes arrived;
        int capacity;
        int result;
    } cases[] = {
        {"nothing", {}, 64, 0},
        {"one byte", {0x01}, 64, 1},
        {"two bytes", {0x01, 0x03}, 64, 2},
        {"whole reply", twoRegs, 64, 7},
        {"bad crc", badCrc, 64, 0},
        {"noise after the frame", trailingNoise, 64, 7},
        {"exception", exception, 64, 3},
        {"vendor reply", vendor, 64, 10},
        {"incomplete standard reply", incomplete, 64, 0},
        {"does not fit the caller", twoRegs, 6, 0},
        {"exactly fits the caller", twoRegs, 7, 7},
        {"longer than any reply", overlongVendor, 1024, 0},
    };
    for (const auto& c : cases) {
        Bytes out(static_cast<size_t>(c.capacity) + 1, 0xEE);
        const int r = wirelink::JudgeRtuReply(c.arrived.data(), c.arrived.size(), out.data(), c.capacity);
        EXPECT_EQ(r, c.result) << c.name;
        if (r > 2) {
            EXPECT_TRUE(std::equal(out.begin(), out.begin() + r, c.arrived.begin())) << c.name;
        } else {
            EXPECT_EQ(out[0], 0xEE) << c.name << ": buffer must stay untouched";
        }
        EXPECT_EQ(out[static_cast<size_t>(c.capacity)], 0xEE) << c.name << ": written past the capacity";
    }
}

TEST(Framing, MbapHeaderAndReply) {
    struct Case {
        Bytes header;
        int body;
    } headers[] = {
        {{0, 1, 0, 0, 0, 7}, 7},         {{0, 1, 0, 0, 0, 2}, 2},
        {{0, 1, 0, 0, 0, 1}, -1},                                         // no room for unit and function
        {{0, 1, 0, 1, 0, 7}, -1},                                         // protocol id not 0
        {{0, 1, 0, 0, 0x01, 0xFE}, 510}, {{0, 1, 0, 0, 0x01, 0xFF}, -1},  // longer than any reply
    };
    for (const auto& h : headers) EXPECT_EQ(wirelink::MbapBodyLength(h.header.data(), 510), h.body);

    const Bytes reply = {0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x01, 0x03, 0x02, 0x00, 0x2A};
    Bytes out(16, 0);
    EXPECT_EQ(wirelink::JudgeTcpReply(reply.data(), reply.size(), 5, out.data(), 16), 5);
    EXPECT_EQ((Bytes(out.begin(), out.begin() + 5)), (Bytes{0x01, 0x03, 0x02, 0x00, 0x2A}));
    EXPECT_EQ(wirelink::JudgeTcpReply(reply.data(), reply.size(), 4, out.data(), 16), 0) << "other transaction";
    EXPECT_EQ(wirelink::JudgeTcpReply(reply.data(), reply.size(), 5, out.data(), 4), 0) << "does not fit";
}

TEST(Framing, IsIPAddress) {
    struct Case {
        const char* text;
        int accepted;
    } cases[] = {
        {"10.0.0.1", 1}, {"255.255.255.255", 1}, {"127.0.0.1", 1}, {"1.0.0.0", 1},     {"256.1.1.1", 0},
        {"1.2.3", 0},    {"1.2.3.4.5", 0},       {"01.2.3.4", 0},  {"10.20.001.5", 0}, {"0.1.2.3", 0},
        {"1x2x3x4", 0},  {" 1.2.3.4", 0},        {"1.2.3.4 ", 0},  {"1. 2.3.4", 0},    {"", 0},
        {"1.2.3.", 0},   {"1234.1.1.1", 0},      {"-1.2.3.4", 0},  {"1.2.3.256", 0},   {"localhost", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CModbusR::IsIPAddress(c.text), c.accepted) << c.text;
}

TEST(Framing, SerialTimeoutsByBaud) {
    struct Case {
        int baud, interval, total;
    } cases[] = {
        {1200, 400, 10000}, {2400, 300, 6400}, {4800, 200, 3200}, {9600, 100, 1600}, {19200, 20, 800},
        {38400, 20, 400},   {57600, 10, 200},  {115200, 10, 100}, {14400, 0, 500},   {0, 0, 500},
    };
    for (const auto& c : cases) {
        const auto t = wirelink::SerialTimeoutsForBaud(c.baud);
        EXPECT_EQ(t.intervalMs, c.interval) << c.baud;
        EXPECT_EQ(t.totalMs, c.total) << c.baud;
    }
}
