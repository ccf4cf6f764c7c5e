// File-mode loading and saving over arbitrary streams, the chain rules, and the
// raw-image load: every input ends safely, within its buffer.
#include <cstdint>
#include <memory>
#include <vector>

#include "chain_walk.h"
#include "device.h"
#include "k04t77x_model.h"

// Hands the same bytes to the block walker, the header classifier, a file-mode load with a save,
// and an online load with a page query. The save runs only after an accepted load and writes into
// a copy, because the fuzzer's input must stay unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto length = static_cast<unsigned>(size);
    const auto* text = reinterpret_cast<const char*>(data);

    k04::WalkStream(data, length, [](uint32_t, const k04::BlockHeader&) { return true; });
    // The first test keeps all eight header bytes inside the input: 10 bytes allow offsets 0 and
    // 2, fewer than 8 allow none.
    for (uint32_t offset = 0; offset + 8 <= size && offset < 64; offset += 2)
        k04::ClassifyInstrumentHeader(k04::ReadHeader(data + offset), offset, true);

    auto fileDevice = std::make_unique<k04::Device>(k04t77x::kModel, cfg::PluginLanguage::kEnglish);
    fileDevice->SetMode(cfg::kFileMode);
    if (fileDevice->LoadFromBuffer(text, length) > 0) {
        std::vector<char> copy(data, data + size);
        fileDevice->SaveToBuffer(copy.data(), length);
    }

    auto onlineDevice = std::make_unique<k04::Device>(k04t77x::kModel, cfg::PluginLanguage::kEnglish);
    onlineDevice->LoadFromBuffer(text, length);
    onlineDevice->KindPresent(k04::kInputPage);
    return 0;
}
