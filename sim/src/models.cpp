#include "sim/models.h"

#include <algorithm>
#include <vector>

#include "personalities/register_instrument.h"
#include "sim/personalities.h"

namespace sim {
namespace {

// A model that has no guards of its own.
Model Plain(const char* name, void (*configure)(Slave&)) {
    return Model{name, [configure](Slave& slave, const Guards&) { configure(slave); }};
}

std::vector<Model> MakeModels() {
    std::vector<Model> models{
        Plain("Y8BS574", ConfigureY8BS574), Plain("K38J547", ConfigureK38J547),
        Plain("ZM44744", ConfigureZM44744), Plain("H7MD724", ConfigureH7MD724),
        Plain("W54N74x", ConfigureW54N74x), Plain("H84C74x", ConfigureH84C74x),
        Plain("K04T77x", ConfigureK04T77x), Plain("K04T77x-hostile", ConfigureK04T77xHostile),
        Plain("K04T774", ConfigureK04T774), Plain("K04N74x", ConfigureK04N74x),
        Plain("K04T742", ConfigureK04T742), Plain("K04T749", ConfigureK04T749),
    };
    // The register instruments, one per row of their tables.
    for (const auto rows : {registers::TSeriesRows(), registers::K55Rows()}) {
        for (const registers::InstrumentRow& row : rows) {
            const bool checksums = std::any_of(row.blocks.begin(), row.blocks.end(),
                                               [](const registers::Block& b) { return b.checksummedRecords > 0; });
            models.push_back(Model{row.name,
                                   [&row](Slave& slave, const Guards& guards) { registers::Play(slave, row, guards); },
                                   true, checksums});
        }
    }
    return models;
}

}  // namespace

std::span<const Model> KnownModels() {
    static const std::vector<Model> models = MakeModels();
    return models;
}

const Model* FindModel(std::string_view name) {
    const auto models = KnownModels();
    const auto found = std::find_if(models.begin(), models.end(), [&](const Model& m) { return m.name == name; });
    return found == models.end() ? nullptr : &*found;
}

std::string KnownModelNames() {
    std::string names;
    for (const Model& model : KnownModels()) {
        names += names.empty() ? "" : ", ";
        names += model.name;
    }
    return names;
}

}  // namespace sim
