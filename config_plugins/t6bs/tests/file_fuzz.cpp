// A configuration file of any length and content: the load takes it only when
// it holds a whole image, and nothing later (channel count, defaults, save)
// reads or writes outside the image or the host's buffer.
#include <cstdint>
#include <vector>

#include "t6bs_models.h"
#include "t6bs_texts.h"
#include "tseries_device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto length = static_cast<unsigned>(size);
    for (const tseries::Model* model : {&t6bs::kT6BS776, &t6bs::kT6BS779}) {
        tseries::Device device(*model, t6bs::EnglishTexts());
        if (device.LoadFromBuffer(reinterpret_cast<const char*>(data), length) == 0) continue;
        (void)device.ChannelCount();
        std::vector<char> saved(size);
        device.SaveToBuffer(saved.data(), length);
        device.InitDefault();
    }
    return 0;
}
