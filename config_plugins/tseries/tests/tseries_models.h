#pragma once
// Every model of the T-series engine with what its instrument's documentation
// says of it, written down apart from the descriptors so that a slip in a
// descriptor shows against it: sizes, buffer forms, progress sums, commit,
// frames, the settings section of its guard values and its builds.
#include <span>

#include "tseries_model.h"

namespace tseries_test {

struct Expected {
    const tseries::Model* model;
    std::size_t imageSize;
    std::size_t configEnglish, configChinese;  // GetConfigSize per build
    tseries::BufferForm buffer;                // what SaveToBuffer writes, and the image bytes it leaves out
    tseries::BufferForm older;                 // an older file form also taken (length 0: none)
    std::size_t unmapped;                      // image bytes in no block (slots, alignment, filler)
    int uploadSum, downloadSum;                // the progress the blocks add
    uint16_t commitRegister;
    int readRegisters, writeRegisters;  // per frame at most
    const char* section;                // the Config.ini section of its commit word
    bool english, chinese;              // its builds
};

std::span<const Expected> NewModels();  // the T3BS, T3HS, T9HS, T7BS, T9BS and K55 models
std::span<const Expected> T6BSModels();

}  // namespace tseries_test
