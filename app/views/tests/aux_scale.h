#pragma once
// An auxiliary scale of the curve settings with the fields a test names.
#include "view_def/view_def.h"

namespace views_test {

inline _tagViewAuxScale AuxScale(int enable, int type, int pos, double lo = 0, double hi = 0, int dot = 0) {
    _tagViewAuxScale scale{};
    scale.Enable = enable;
    scale.Type = type;
    scale.Pos = pos;
    scale.Dot = dot;
    scale.Lo = lo;
    scale.Hi = hi;
    return scale;
}

}  // namespace views_test
