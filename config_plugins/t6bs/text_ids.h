#pragma once
// Text ids of the T6BS plug-ins' own texts: the flow page's (the rest are the
// T-series table's, tseries_text_ids.h).
namespace t6bs::text {

inline constexpr int kLoop = 5117;  // the flow loops' prefix
inline constexpr int kNone = 5118;  // no flow channel

}  // namespace t6bs::text
