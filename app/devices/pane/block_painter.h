#pragma once
// Draws one port's block of the device list: the port row with its connect
// progress, name, link and status, and under an expanded port one row per
// instrument coloured by its state.
class QPainter;

namespace acquisition {
class CQZModule;
}

namespace devices {

void DrawPortBlock(QPainter& painter, const acquisition::CQZModule& port, int width);

}  // namespace devices
