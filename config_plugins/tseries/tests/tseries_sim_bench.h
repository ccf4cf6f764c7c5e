#pragma once
// A simulated T-series instrument served over a pseudo-terminal or loopback
// TCP, and our link opened on it: the real peer of the transfer tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "modbus_r.h"
#include "sim/personalities.h"
#include "sim/server.h"
#include "sim/slave.h"
#include "sim_link.h"

namespace tseries_test {

enum class Line { kSerial, kTcp };

inline const char* LineName(Line line) { return line == Line::kSerial ? "pty" : "tcp"; }

struct SimBench {
    sim::Slave slave;
    std::unique_ptr<sim::Server> server;
    CModbusR link;

    explicit SimBench(Line line, const std::function<void(sim::Slave&)>& configure = sim::ConfigureT6BS776) {
        configure(slave);
        server = line == Line::kSerial ? sim::Server::StartPty(slave) : sim::Server::StartTcp(slave);
        testing_support::OpenLinkTo(link, *server);
        // Every reply here comes at once; a missing one is not waited for long.
        link.SetReplyTimeout(300);
    }

    // The bytes of registers first.. as the image holds them (high byte first).
    std::vector<uint8_t> Bytes(uint16_t first, size_t size) {
        const std::vector<uint16_t> words = slave.readHolding(first, static_cast<uint16_t>((size + 1) / 2));
        std::vector<uint8_t> bytes;
        for (uint16_t w : words) {
            bytes.push_back(static_cast<uint8_t>(w >> 8));
            bytes.push_back(static_cast<uint8_t>(w));
        }
        bytes.resize(size);
        return bytes;
    }

    // The transfer record of the personality.
    int Record(size_t at) {
        std::lock_guard<std::mutex> lock(slave.mutex());
        return slave.byteMemory()[at] << 8 | slave.byteMemory()[at + 1];
    }
};

}  // namespace tseries_test
