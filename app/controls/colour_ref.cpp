/*
 * Converts between packed colour values and QColor by shifting and masking bytes; a QColor's alpha
 * is dropped.
 */
#include "controls/colour_ref.h"

namespace app_controls {

QColor ColorRef(uint32_t colorRef) {
    return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                  static_cast<int>((colorRef >> 16) & 0xFF));
}

uint32_t ToColorRef(const QColor& colour) {
    // Red 1, green 2, blue 3 pack to 0x00030201.
    return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
           static_cast<uint32_t>(colour.blue()) << 16;
}

}  // namespace app_controls
