#pragma once
// A simulated K04 instrument, by default the hostile K04T77x (patterned
// payloads, blocks to skip or clip), served over a pseudo-terminal or loopback TCP, and our link opened on it: the
// real peer of the K04 protocol and device tests.
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "modbus_r.h"
#include "sim/personalities.h"
#include "sim/server.h"
#include "sim/slave.h"
#include "sim_link.h"

namespace k04test {

enum class Line { kSerial, kTcp };

inline const char* LineName(Line line) { return line == Line::kSerial ? "pty" : "tcp"; }

struct SimBench {
    sim::Slave slave;
    std::unique_ptr<sim::Server> server;
    CModbusR link;

    // The hostile K04T77x unless another personality is named.
    explicit SimBench(Line line, void (*configure)(sim::Slave&) = sim::ConfigureK04T77xHostile) {
        configure(slave);
        server = line == Line::kSerial ? sim::Server::StartPty(slave) : sim::Server::StartTcp(slave);
        testing_support::OpenLinkTo(link, *server);
        // Every reply here comes at once; a missing one is not waited for long.
        link.SetReplyTimeout(400);
    }

    // The data chain as configuration bytes (each word low byte first).
    std::vector<uint8_t> DataBytes(uint32_t at, uint32_t length) {
        const uint16_t first = static_cast<uint16_t>(at / 2);
        const std::vector<uint16_t> words = slave.readHolding(first, static_cast<uint16_t>((length + 1) / 2));
        std::vector<uint8_t> bytes;
        for (uint16_t w : words) {
            bytes.push_back(static_cast<uint8_t>(w & 0xFF));
            bytes.push_back(static_cast<uint8_t>(w >> 8));
        }
        bytes.resize(length);
        return bytes;
    }

    std::vector<uint8_t> IndexBytes(uint32_t at, uint32_t length) {
        std::lock_guard<std::mutex> lock(slave.mutex());
        std::vector<uint8_t> bytes;
        for (uint32_t i = 0; i < length; i += 2) {
            const uint16_t w = slave.inputRegisters()[(at + i) / 2];
            bytes.push_back(static_cast<uint8_t>(w & 0xFF));
            bytes.push_back(static_cast<uint8_t>(w >> 8));
        }
        bytes.resize(length);
        return bytes;
    }
};

}  // namespace k04test
