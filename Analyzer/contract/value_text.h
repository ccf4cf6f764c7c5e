#pragma once
// Value texts and alarm classes of one channel record: the base behaviour of
// IAnalyzer::FormatValue, CheckAlarm and FormatRangeLimit. Value texts have
// '.' as the decimal point whatever the user's locale.
#include <string>

#include "analyzer_blocks.h"

// The text of a value in a value state: state 1 with the channel's decimals (C
// rounding), or in scientific notation on an exponent channel, where the value
// is the decimal logarithm of the quantity; 2 "-.--", 3 "NONE", 4 "##.#",
// anything else an empty text. A quantity that is not finite shows "-.--".
std::string FormatChannelValue(const _tagChnlInfo& channel, int state, double value);

// Alarm class of a value, first match wins: below low-low 0, below low 1, above
// high-high 3, above high 2, otherwise (a limit itself, NaN) 6.
int ChannelAlarm(const _tagChnlInfo& channel, double value);

// The range low (which 0) or high (which 1) with the channel's decimals; on an
// exponent channel as "1.0E+5" / "1.0E-3". Another `which` gives an empty text.
std::string FormatChannelRangeLimit(const _tagChnlInfo& channel, int which);
