// Several instruments on one line, read by libmodbus at each address over a
// pseudo-terminal and over TCP: each answers from its own memory, and an
// address nobody has gets no answer.
#include "sim/line.h"

#include <gtest/gtest.h>
#include <modbus.h>

#include <cerrno>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "test_support.h"

namespace {

using sim::Line;
using sim::Station;
using simtest::Transport;

// Holding registers 0 to 67 hold what each of these models is told apart by:
// ZM44744's vendor block, H7MD724's live values, Y8BS574's live and energy
// registers.
constexpr int kRegisters = 68;

// The tests rely on these addresses: 1 and 2 exist in both tables, and 4 and 247 in neither.
const std::vector<Station> kTwo = {{"ZM44744", 1}, {"H7MD724", 2}};
const std::vector<Station> kThree = {{"ZM44744", 1}, {"H7MD724", 2}, {"Y8BS574", 3}};

Line::Transport LineTransport(Transport transport) {
    return transport == Transport::kRtu ? Line::Transport::kPty : Line::Transport::kTcp;
}

// A libmodbus master on the line's server.
class Master {
public:
    // A failure throws, which gtest reports as a failed test; its ASSERT macros cannot be used in
    // a constructor.
    explicit Master(const sim::Server& server, Transport transport)
        : ctx_(transport == Transport::kRtu ? modbus_new_rtu(simtest::PtyPath(server).c_str(), 19200, 'N', 8, 1)
                                            : modbus_new_tcp("127.0.0.1", simtest::TcpPort(server))) {
        // The null check comes first, so a context that could not be created is never passed to
        // modbus_connect.
        if (ctx_ == nullptr || modbus_connect(ctx_) != 0) throw std::runtime_error(modbus_strerror(errno));
        SetTimeout(5000);
    }
    ~Master() {
        modbus_close(ctx_);
        modbus_free(ctx_);
    }
    // A copy would close and free the same context a second time.
    Master(const Master&) = delete;
    Master& operator=(const Master&) = delete;

    // libmodbus takes seconds and microseconds separately and refuses a microsecond part above
    // 999999. 5000 ms becomes 5 s and 0 us; 300 ms becomes 0 s and 300000 us.
    void SetTimeout(int ms) { modbus_set_response_timeout(ctx_, ms / 1000, static_cast<uint32_t>(ms % 1000) * 1000); }

    // The registers, or an empty vector with errno set.
    std::vector<uint16_t> Read(int address, int first, int count) {
        // Set on every call, because one connection is used for all the instruments on the line.
        modbus_set_slave(ctx_, address);
        std::vector<uint16_t> values(static_cast<size_t>(count));
        if (modbus_read_registers(ctx_, first, count, values.data()) != count) return {};
        return values;
    }
    bool Write(int address, int reg, uint16_t value) {
        modbus_set_slave(ctx_, address);
        return modbus_write_register(ctx_, reg, value) == 1;
    }

private:
    modbus_t* ctx_;
};

struct LineCase {
    const char* name;
    std::vector<Station> stations;
    Transport transport;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class OneLine : public testing::TestWithParam<LineCase> {};

// Reads the same block at every address and compares it with that instrument's own memory, then
// with all blocks seen before. The second comparison matters because the first would also pass if
// every station held the same contents.
TEST_P(OneLine, EachAddressAnswersFromItsOwnInstrument) {
    Line line(LineTransport(GetParam().transport), GetParam().stations);
    Master master(line.server(), GetParam().transport);
    std::vector<std::vector<uint16_t>> seen;
    for (const Station& station : GetParam().stations) {
        SCOPED_TRACE(station.model);
        const std::vector<uint16_t> values = master.Read(station.address, 0, kRegisters);
        ASSERT_FALSE(values.empty()) << modbus_strerror(errno);
        EXPECT_EQ(values, line.slave(station.address).readHolding(0, kRegisters));
        for (const auto& other : seen) EXPECT_NE(values, other) << "two addresses answered alike";
        seen.push_back(values);
    }
    // A write reaches the addressed instrument only.
    ASSERT_TRUE(master.Write(2, 200, 0x1234)) << modbus_strerror(errno);
    for (const Station& station : GetParam().stations) {
        EXPECT_EQ(line.slave(station.address).readHolding(200, 1)[0], station.address == 2 ? 0x1234 : 0)
            << station.model;
    }
}

TEST_P(OneLine, AnAddressNobodyHasGetsNoAnswer) {
    Line line(LineTransport(GetParam().transport), GetParam().stations);
    Master master(line.server(), GetParam().transport);
    // Each unanswered read lasts the full timeout, so a short one keeps the test quick.
    master.SetTimeout(300);
    // 4 is just past the longest station table, and 247 is the highest address a Modbus device can
    // have.
    for (int address : {4, 247}) {
        errno = 0;
        EXPECT_TRUE(master.Read(address, 0, 2).empty()) << address;
        // Read also returns an empty vector for an exception reply. Only the timeout code shows
        // that nothing came back at all.
        EXPECT_EQ(errno, ETIMEDOUT) << modbus_strerror(errno);
    }
    EXPECT_EQ(line.server().RequestsReceived(), 2) << "both requests arrived; nobody answered";
    EXPECT_EQ(line.server().RequestsUnanswered(), 2);
    // The line stays in step: the instruments still answer.
    master.SetTimeout(5000);
    EXPECT_FALSE(master.Read(1, 0, 2).empty()) << modbus_strerror(errno);
    EXPECT_EQ(line.server().RequestsUnanswered(), 2) << "an answered request is not counted";
}

INSTANTIATE_TEST_SUITE_P(Lines, OneLine,
                         testing::Values(LineCase{"TwoOnPty", kTwo, Transport::kRtu},
                                         LineCase{"ThreeOnPty", kThree, Transport::kRtu},
                                         LineCase{"TwoOnTcp", kTwo, Transport::kTcp},
                                         LineCase{"ThreeOnTcp", kThree, Transport::kTcp}),
                         [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// Address 0 is the Modbus broadcast address. The 300 ms of listening confirms the silence and also
// gives the server time to carry out the write before the memories are read.
TEST(Line, ABroadcastReachesEveryInstrumentAndGetsNoAnswer) {
    Line line(Line::Transport::kPty, kThree);
    simtest::RawClient client = simtest::RawClient::OpenPty(simtest::PtyPath(line.server()));
    client.Send(simtest::RtuFrame(0, simtest::WriteSinglePdu(300, 77)));
    EXPECT_TRUE(client.ReceiveFor(simtest::milliseconds(300)).empty());
    for (const Station& station : kThree) EXPECT_EQ(line.slave(station.address).readHolding(300, 1)[0], 77);
}

TEST(Line, UnitFfIsServedOnlyOnALineOfOne) {
    for (const auto& stations : {std::vector<Station>{{"", 5}}, kTwo}) {
        Line line(Line::Transport::kTcp, stations);
        simtest::RawClient client = simtest::RawClient::ConnectTcp(simtest::TcpPort(line.server()));
        client.Send(simtest::TcpFrame(1, 0xFF, simtest::ReadPdu(3, 0, 1)));
        // With one station the unit 0xFF request must be answered although the station's address
        // is 5; with two stations it must stay unanswered. The comparison covers both: empty is
        // expected to be false for size 1 and true for size 2.
        EXPECT_EQ(client.ReceiveFor(simtest::milliseconds(300)).empty(), stations.size() > 1);
    }
}

TEST(Line, StationsThatCannotShareALineAreRefused) {
    // In order: no station at all, two stations sharing address 1, a model that is refused
    // although its address is valid, the broadcast address 0, and 248, one above the highest
    // device address.
    const std::vector<std::vector<Station>> refused = {
        {}, {{"ZM44744", 1}, {"H7MD724", 1}}, {{"RX9000", 1}}, {{"ZM44744", 0}}, {{"ZM44744", 248}},
    };
    for (const auto& stations : refused) {
        EXPECT_THROW(Line(Line::Transport::kTcp, stations), std::invalid_argument) << stations.size();
    }
    // A line of two is valid, so construction succeeds here and the exception comes from looking
    // up address 3. Its type differs from the one for a refused line.
    EXPECT_THROW(Line(Line::Transport::kTcp, kTwo).slave(3), std::out_of_range);
}

}  // namespace
