#pragma once
// Draws one port's block of the device list: the port row with its connect
// progress, name, link and status, and under an expanded port one row per
// instrument coloured by its state. A text longer than its row is cut in
// the middle; the row's tooltip then gives it whole.
#include <QString>

class QPainter;

namespace acquisition {
class CQZModule;
}

namespace devices {

void DrawPortBlock(QPainter& painter, const acquisition::CQZModule& port, int width);

// The whole texts of the port row (instrumentRow < 0) or of an instrument row
// when the block, `width` wide, cuts one of them; empty when both fit.
QString CutRowText(const acquisition::CQZModule& port, int instrumentRow, int width);

}  // namespace devices
