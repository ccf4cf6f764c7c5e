#include "models.h"

#include <algorithm>
#include <array>

namespace sim {
namespace {

// One line per model: {"name", ConfigureFunction}.
constexpr std::array<Model, 0> kModels{};

}  // namespace

std::span<const Model> KnownModels() { return kModels; }

const Model* FindModel(std::string_view name) {
    const auto found = std::find_if(kModels.begin(), kModels.end(), [&](const Model& m) { return m.name == name; });
    return found == kModels.end() ? nullptr : &*found;
}

}  // namespace sim
