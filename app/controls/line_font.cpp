#include "controls/line_font.h"

#include <QFontMetrics>
#include <QRect>
#include <algorithm>

namespace app_controls {

int LineHeight(const QFont& font) {
    // Latin letters with ascender and descender and a Chinese character: the
    // line is as high as the tallest of the fonts that draw them.
    constexpr int kRoom = 1 << 20;
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, kRoom, kRoom), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      QStringLiteral("Xg\u6e29"))
        .height();
}

QFont WithLineHeight(QFont font, int height) {
    height = std::max(height, 1);
    const auto lineAt = [&font](int pixels) {
        font.setPixelSize(pixels);
        return LineHeight(font);
    };
    // A line grows with its em, nearly in proportion: start from that
    // estimate and step to the largest size that fits.
    int pixels = std::clamp(height * height / std::max(lineAt(height), 1), 1, height);
    while (pixels > 1 && lineAt(pixels) > height) --pixels;
    while (pixels < height && lineAt(pixels + 1) <= height) ++pixels;
    font.setPixelSize(pixels);
    return font;
}

}  // namespace app_controls
