#pragma once
// The K04T77x model on the family engine, for the tests: a device, its image
// as the K04T77x record, its marks and the page kinds it finds present.
#include <memory>
#include <vector>

#include "device.h"
#include "k04t77x_image.h"
#include "k04t77x_model.h"

namespace k04t77x_test {

inline std::unique_ptr<k04::Device> MakeDevice() {
    return std::make_unique<k04::Device>(k04t77x::kModel, cfg::PluginLanguage::kEnglish);
}

inline bool Mark(k04::Device& device, int page, int slot) {
    return device.Image().Mark(*k04::RowOfPage(k04t77x::kModel, page), slot);
}

// The page kinds present, in the order the host's page indexes count them.
inline std::vector<int> PresentKinds(const k04::Device& device) {
    std::vector<int> kinds;
    for (int kind : {k04::kInputPage, k04::kMathPage, k04::kRecordPage})
        if (device.KindPresent(kind)) kinds.push_back(kind);
    return kinds;
}

}  // namespace k04t77x_test
