#pragma once
// The instrument models the simulator can play. Each model is one entry: its
// name and a function that turns a generic slave into that instrument
// (registers its vendor functions, fills its memories).
#include <span>
#include <string>
#include <string_view>

#include "sim/slave.h"

namespace sim {

struct Model {
    std::string_view name;
    void (*configure)(Slave& slave);
};

std::span<const Model> KnownModels();

// The model of that name, or nullptr.
const Model* FindModel(std::string_view name);

// "Y8BS574, K38J547, ...": the names of the known models, for messages.
std::string KnownModelNames();

}  // namespace sim
