#pragma once
// Fonts by the height of their line. The windows and pages give a text a box
// as high as its font, where a font's height is that of its line (ascent and
// descent), as on the instruments' own software. A Qt pixel size is the em,
// and a line in it is taller by a part that depends on the font the machine
// resolves (a sixth in DejaVu, a third in Nimbus Roman): a text in a box its
// pixel size high would be cut in one font and not in another.
#include <QFont>

namespace app_controls {

// The height of a line of text in `font` as QPainter::drawText lays it out:
// its ascent and descent, and those of the fallback font for characters it
// lacks (Chinese in a Latin face), rounded up.
int LineHeight(const QFont& font);

// `font` at the largest pixel size, at most `height`, whose line is at most
// `height` pixels high (1 pixel at the least).
QFont WithLineHeight(QFont font, int height);

}  // namespace app_controls
