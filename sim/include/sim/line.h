#pragma once
// Simulated instruments on one line, as on an RS-485 bus: each plays its model
// at its own address and answers only that address; a request to an address
// nobody has gets no answer. instrument-sim serves one, and tests start lines
// of several.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sim/models.h"
#include "sim/server.h"
#include "sim/slave.h"

namespace sim {

// One instrument of a line: a model that FindModel knows (empty: the generic
// slave) at a slave address, with the constants its firmware checks.
struct Station {
    Station(std::string model = {}, uint8_t address = 1, Guards guards = {})
        : model(std::move(model)), address(address), guards(guards) {}

    std::string model;
    uint8_t address;
    Guards guards;
};

class Line {
public:
    enum class Transport { kPty, kTcp };

    // Makes the instruments and serves them; `port` is for TCP (0: any free
    // port). Throws std::invalid_argument for no station, an unknown model, an
    // address outside 1..247 or one given twice, and std::runtime_error when
    // the server cannot start.
    Line(Transport transport, const std::vector<Station>& stations, uint16_t port = 0);
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    Server& server() { return *server_; }
    // The instrument at an address; throws std::out_of_range when none has it.
    Slave& slave(uint8_t address);

private:
    std::vector<std::unique_ptr<Slave>> slaves_;
    // Declared after the slaves, so that its thread stops before they go.
    std::unique_ptr<Server> server_;
};

}  // namespace sim
