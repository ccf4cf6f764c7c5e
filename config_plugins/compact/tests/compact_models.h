#pragma once
// The compact K04 models for the tests: each model's tables, the simulated
// instrument that plays it, and what that instrument holds.
#include <cstddef>
#include <memory>
#include <string>

#include "device.h"
#include "k04n74x_model.h"
#include "k04t74x_model.h"
#include "k04t774_model.h"
#include "plugin_manager.h"
#include "sim/personalities.h"

namespace compact_test {

struct CompactModel {
    const char* name;
    const k04::Model* model;
    void (*configure)(sim::Slave&);
    int channels;         // input channels the simulated instrument has
    std::size_t block;    // bytes of an input block, in the chain and in the image
    std::size_t written;  // bytes a download sends of a block
    std::size_t behind;   // bytes of the data chain behind the input blocks (the record block), end mark aside
};

inline const CompactModel kModels[] = {
    {"K04T774", &k04t774::kModel, sim::ConfigureK04T774, 12, 132, 132, 0},
    {"K04N74x", &k04n74x::kModel, sim::ConfigureK04N74x, 12, 132, 130, 5042},
    {"K04T742", &k04t74x::kK04T742, sim::ConfigureK04T742, 11, 120, 120, 0},
    {"K04T749", &k04t74x::kK04T749, sim::ConfigureK04T749, 12, 120, 120, 0},
};

inline k04::Device& CoreOf(IDevManager& manager) {
    return static_cast<cfg::CPluginManager<k04::Device>&>(manager).core();
}

inline const k04::BlockSlots& InputRow(const k04::Model& model) { return *k04::RowOfPage(model, k04::kInputPage); }

}  // namespace compact_test
