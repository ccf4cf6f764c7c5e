#pragma once
// Colours as the settings, records and files keep them: COLORREF values,
// 0x00BBGGRR (red in the low byte; the high byte is not a colour and is left
// out), and the Qt colour that draws them.
#include <QColor>
#include <cstdint>

namespace app_controls {

QColor ColorRef(uint32_t colorRef);
inline QColor ColorRef(int32_t colorRef) { return ColorRef(static_cast<uint32_t>(colorRef)); }

// The COLORREF value of a colour (its high byte 0).
uint32_t ToColorRef(const QColor& colour);

}  // namespace app_controls
