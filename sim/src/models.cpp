/*
 * Holds the fixed table of instrument models, each a name with the function that configures a
 * slave, and looks them up by name. The table is a constant that lives for the whole run, so the
 * span and pointers handed out stay valid and can be read from several threads without a lock.
 */
#include "sim/models.h"

#include <algorithm>
#include <array>

#include "sim/personalities.h"

namespace sim {
namespace {

// One line per model: {"name", ConfigureFunction}.
constexpr std::array kModels{
    Model{"Y8BS574", ConfigureY8BS574}, Model{"K38J547", ConfigureK38J547},
    Model{"ZM44744", ConfigureZM44744}, Model{"H7MD724", ConfigureH7MD724},
    Model{"W54N74x", ConfigureW54N74x}, Model{"H84C74x", ConfigureH84C74x},
    Model{"K04T77x", ConfigureK04T77x}, Model{"K04T77x-hostile", ConfigureK04T77xHostile},
    Model{"K04T774", ConfigureK04T774}, Model{"K04N74x", ConfigureK04N74x},
    Model{"K04T742", ConfigureK04T742}, Model{"K04T749", ConfigureK04T749},
    Model{"T6BS776", ConfigureT6BS776}, Model{"T6BS770", ConfigureT6BS770},
    Model{"T6BS778", ConfigureT6BS778}, Model{"T6BS772", ConfigureT6BS772},
    Model{"T6BS779", ConfigureT6BS779},
};

}  // namespace

std::span<const Model> KnownModels() { return kModels; }

// Compares whole names, case included: "K04T77x" does not find "K04T77x-hostile". Gives null for
// an unknown name, which callers must check.
const Model* FindModel(std::string_view name) {
    const auto found = std::find_if(kModels.begin(), kModels.end(), [&](const Model& m) { return m.name == name; });
    return found == kModels.end() ? nullptr : &*found;
}

std::string KnownModelNames() {
    std::string names;
    for (const Model& model : kModels) {
        names += names.empty() ? "" : ", ";
        names += model.name;
    }
    return names;
}

}  // namespace sim
