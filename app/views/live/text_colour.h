#pragma once
// Text drawn on a background the user chose (the display settings or an
// instrument's own colour): kept in the colour it was given wherever it reads
// there, and turned to black or white, whichever stands out more, only where
// it would vanish. Colours are COLORREF values (0x00BBGGRR), as the settings
// keep them.
#include <cstdint>

namespace views {

// Below this contrast text is taken as unreadable: the least that large text
// needs to be read by most people (1 is no contrast at all, 21 black on
// white).
inline constexpr double kReadableContrast = 3.0;

// The contrast ratio of two colours by their relative luminance, 1 .. 21.
double ContrastRatio(uint32_t first, uint32_t second);

// `wanted` where it reads on `background`, else black or white.
uint32_t ReadableTextColour(uint32_t wanted, uint32_t background);

// A grey that still reads on `background` but no more than it must: for
// values that are no longer current.
uint32_t DimmedTextColour(uint32_t background);

}  // namespace views
