#pragma once
// Why the K04 device logic refuses a transfer or a file, in the build's
// language, for the host to show beside the result.
#include <initializer_list>
#include <string>
#include <string_view>

#include "plugin_language.h"

namespace k04 {

enum class Refusal {
    kFileMode,            // a transfer asked of a manager in file mode
    kIndexChainBroken,    // %1: the byte where the index chain breaks, %2: the model
    kDataChainBroken,     // %1: the byte where the data chain breaks, %2: the model
    kChangedSinceUpload,  // %1: the byte of the block that changed
    kFileNotConsistent,   // counts or marks; %1: the model
    kStreamMalformed,     // %1: the model
    kStreamShowsNothing,  // %1: the model
};

std::string RefusalText(Refusal refusal, cfg::PluginLanguage language,
                        std::initializer_list<std::string_view> values = {});

}  // namespace k04
