#pragma once
// The simulated instrument served over a pseudo-terminal or loopback TCP, with
// our link open on it at 9600 baud: holding registers 0-9 hold 0x0100 + i.
#include <memory>
#include <vector>

#include "modbus_r.h"
#include "sim/server.h"
#include "sim/slave.h"
#include "sim_link.h"

namespace comm_test {

using Bytes = std::vector<uint8_t>;

enum class Line { kSerial, kTcp };

inline const char* LineName(Line line) { return line == Line::kSerial ? "Serial" : "Tcp"; }

// Results of ReadComm for a reply that never came, on each line.
inline int NoReply(Line line) { return line == Line::kSerial ? 0 : -1; }

struct SimBench {
    sim::Slave slave;
    std::unique_ptr<sim::Server> server;
    CModbusR link;

    explicit SimBench(Line line) {
        for (uint16_t i = 0; i < 10; ++i) slave.writeHolding(i, {uint16_t(0x0100 + i)});
        server = line == Line::kSerial ? sim::Server::StartPty(slave) : sim::Server::StartTcp(slave);
        testing_support::OpenLinkTo(link, *server, 1, 9600);
        // Long enough for every reply here, short enough that a missing one is
        // not waited for long.
        link.SetReplyTimeout(800);
    }

    // Sends a request and returns ReadComm's result, the reply in `reply`.
    int Exchange(const Bytes& request, Bytes& reply) {
        reply.assign(600, 0);
        if (link.WriteComm(request.data(), int(request.size())) <= 0) return -100;
        const int n = link.ReadComm(reply.data(), int(reply.size()));
        reply.resize(n > 0 ? size_t(n) : 0);
        return n;
    }
};

inline const Bytes kReadTen = {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A};

// The reply's frame to kReadTen.
inline Bytes ExpectedTen(uint8_t address = 0x01) {
    Bytes b = {address, 0x03, 20};
    for (int i = 0; i < 10; ++i) {
        b.push_back(0x01);
        b.push_back(uint8_t(i));
    }
    return b;
}

}  // namespace comm_test
