#pragma once
// The instrument models the simulator can play. Each model is one entry: its
// name and what turns a generic slave into that instrument (registers its
// vendor functions, fills its memories).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sim/slave.h"

namespace sim {

// Constants that only an instrument's firmware defines and that it checks in
// what it is sent. Without one the simulator takes whatever comes and records
// it, since nothing says what the instrument's own value is.
struct Guards {
    // The word the commit register must receive for the instrument to take a
    // configuration (the T-series and K55 instruments).
    std::optional<uint16_t> commitWord{};
    // What the K55 instruments add to the byte sum of each block or record
    // before comparing it with the checksum the block carries.
    std::optional<uint32_t> checksumAddend{};
};

struct Model {
    std::string name;
    // Configures the slave as this instrument with its guards.
    std::function<void(Slave& slave, const Guards& guards)> play;
    bool checksCommitWord = false;
    bool checksChecksums = false;

    void configure(Slave& slave, const Guards& guards = {}) const { play(slave, guards); }
};

std::span<const Model> KnownModels();

// The model of that name, or nullptr.
const Model* FindModel(std::string_view name);

// "Y8BS574, K38J547, ...": the names of the known models, for messages.
std::string KnownModelNames();

}  // namespace sim
