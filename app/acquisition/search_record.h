#pragma once
// The find state of a history view: the find dialog writes it, the view keeps
// it for its lifetime and CDataManager::FindValue searches with it.
#include <cstdint>

namespace acquisition {

struct SearchRecord {
    float value = 0.0f;         // value to find
    float tolerance = 0.05f;    // a record matches when value lies within channel value +- tolerance
    int32_t startPosition = 0;  // 0 first record time, 1 last record time, 2 cursor of the current page
    int32_t direction = 0;      // 0 forward (later times), 1 backward
    int32_t channel = 0;        // channel number, -1 every shown channel
    int32_t channelChoice = 0;  // index in the find dialog's channel list (0 all channels)
    int32_t searched = 0;       // set to 1 at each search
    uint64_t position = 0;      // record time of the last hit; 0 starts anew from the start position
};

}  // namespace acquisition
