#pragma once
// The circle-chart settings inside the device configuration block, read and
// written as a typed record. The block keeps them as 824 raw bytes (the
// file-information dialog replaces them as one copy); they are the same bytes
// as the circle part at the end of the display-settings record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "analyzer_blocks.h"

struct _tagCircleDef {
    int32_t CircleType;  // 0 one channel (the legend's selected one), 1 several channels
    int32_t ScaleType;   // 0 percentage of each channel's range, 1 value on Lo .. Hi
    double Lo;
    double Hi;
    int32_t Chnl[kMaxChannels];  // non-zero: drawn in the several-channels mode
};

static_assert(std::is_standard_layout_v<_tagCircleDef> && std::is_trivially_copyable_v<_tagCircleDef>);
static_assert(offsetof(_tagCircleDef, ScaleType) == 4);
static_assert(offsetof(_tagCircleDef, Lo) == 8);
static_assert(offsetof(_tagCircleDef, Hi) == 16);
static_assert(offsetof(_tagCircleDef, Chnl) == 24);
static_assert(sizeof(_tagCircleDef) == sizeof(_tagDevConfig::CircleSettings));
// The same fields, at the same distances, as the circle part of _tagViewDef.
static_assert(sizeof(_tagViewDef) - offsetof(_tagViewDef, CircleGraphCircleType) == sizeof(_tagCircleDef));
static_assert(offsetof(_tagViewDef, CircleGraphChnl) - offsetof(_tagViewDef, CircleGraphCircleType) ==
              offsetof(_tagCircleDef, Chnl));
static_assert(kViewCircleChannelCount == kMaxChannels);

inline _tagCircleDef ReadCircleDef(const _tagDevConfig& config) {
    _tagCircleDef def;
    std::memcpy(&def, config.CircleSettings, sizeof def);
    return def;
}

inline void WriteCircleDef(_tagDevConfig& config, const _tagCircleDef& def) {
    std::memcpy(config.CircleSettings, &def, sizeof def);
}
