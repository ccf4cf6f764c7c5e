/*
 * Builds the instruments of one line and starts the server that answers for them. The constructor
 * checks and configures the stations one by one and starts the server last, so a bad station
 * throws before anything is served.
 */
#include "sim/line.h"

#include <stdexcept>

#include "sim/models.h"

namespace sim {

Line::Line(Transport transport, const std::vector<Station>& stations, uint16_t port) {
    if (stations.empty()) throw std::invalid_argument("a line needs an instrument");
    std::vector<Slave*> line;
    for (const Station& station : stations) {
        if (station.address < 1 || station.address > 247) {
            throw std::invalid_argument("address " + std::to_string(station.address) +
                                        " is not a slave address (1..247)");
        }
        auto slave = std::make_unique<Slave>(station.address);
        if (!station.model.empty()) {
            const Model* model = FindModel(station.model);
            if (model == nullptr) {
                throw std::invalid_argument("unknown model '" + station.model +
                                            "'; known models: " + KnownModelNames());
            }
            model->configure(*slave, station.guards);
        }
        // The server gets plain pointers while slaves_ keeps ownership; the Slave itself does not
        // move when its unique_ptr does.
        line.push_back(slave.get());
        slaves_.push_back(std::move(slave));
    }
    server_ = transport == Transport::kTcp ? Server::StartTcp(line, port) : Server::StartPty(line);
}

// Searches by the address a slave has now, so one changed with setAddress is found only under its
// new address.
Slave& Line::slave(uint8_t address) {
    for (const auto& slave : slaves_) {
        if (slave->address() == address) return *slave;
    }
    throw std::out_of_range("no instrument of the line has the address " + std::to_string(address));
}

}  // namespace sim
