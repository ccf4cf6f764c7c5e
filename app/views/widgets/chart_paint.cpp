/*
 * Gives the charts fonts that stay within their boxes, single-line texts, frames, joined lines and
 * pens, as free functions that keep nothing between calls. A caller makes a font or pen here, sets
 * it on its own QPainter and passes that painter to the drawing functions. Texts and joined lines
 * use the pen and font it holds, while a frame takes its colours as arguments.
 */
#include "views/widgets/chart_paint.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <algorithm>
#include <cstdlib>

#include "controls/line_font.h"

namespace views {

QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }
QColor ButtonHighlight() { return QApplication::palette().color(QPalette::Light); }
QColor ButtonShadow() { return QApplication::palette().color(QPalette::Dark); }

QFont ChartFont(const std::string& face, int pixelHeight, int weight, int averageWidth) {
    QFont font(Qs(face));
    if (weight >= 600) font.setWeight(QFont::DemiBold);
    font.setStyleHint(face == kTimesFace ? QFont::Serif : QFont::SansSerif);
    font = app_controls::WithLineHeight(font, pixelHeight);
    // Measured after the height is settled, since the width follows from it. At height 20 with no
    // average given, 9 is wanted; a font averaging 12 gets a stretch of 75. A narrower font is
    // never widened, and the stretch stops at 50.
    const double wanted = averageWidth > 0 ? averageWidth : 0.45 * pixelHeight;
    const int natural = QFontMetrics(font).averageCharWidth();
    if (natural > wanted) font.setStretch(std::clamp(static_cast<int>(100 * wanted / natural), 50, 100));
    return font;
}

void DrawLineText(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment horizontal, bool spill) {
    int flags = static_cast<int>(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine;
    if (spill) flags |= Qt::TextDontClip;
    painter.drawText(rect, flags, text);
}

int FittingPixelSize(QFont font, const QString& text, int maxPixels, int width, int minPixels) {
    const auto fits = [&](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetrics(font).horizontalAdvance(text) <= width;
    };
    minPixels = std::max(minPixels, 1);
    // From here on `low` is a size that fits and `high` one that does not or is above the maximum.
    // With 6 to 12 allowed and 10 the widest that fits, the middles are 9, 11 and 10.
    if (maxPixels < minPixels || !fits(minPixels)) return 0;
    // The widest size that fits: a text grows with its font.
    int low = minPixels;
    int high = maxPixels + 1;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    // The top and left lines stop one pixel short, so the top right and bottom left corners belong
    // to `bottomRight`.
    painter.fillRect(rect.left(), rect.top(), rect.width() - 1, 1, topLeft);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height() - 1, topLeft);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
}

void DrawJoined(QPainter& painter, const std::vector<QPoint>& points) {
    if (points.size() == 1) painter.drawPoint(points.front());
    // A dense trend is mostly vertical runs, one per pixel column. With a thin
    // solid pen on a plain 32-bit image they are written straight into the
    // image: the pixels a vertical line would set, at a fraction of the cost.
    auto* image = dynamic_cast<QImage*>(painter.device());
    const QPen& pen = painter.pen();
    const bool direct = image && image->format() == QImage::Format_RGB32 && pen.style() == Qt::SolidLine &&
                        pen.widthF() <= 1 && pen.color().alpha() == 255 && !painter.hasClipping() &&
                        painter.transform().isIdentity() &&
                        painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    const QRgb rgb = pen.color().rgb();
    uchar* bits = direct ? image->bits() : nullptr;
    const qsizetype stride = direct ? image->bytesPerLine() : 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const QPoint& a = points[i - 1];
        const QPoint& b = points[i];
        if (!direct || a.x() != b.x()) {
            painter.drawLine(a, b);
            continue;
        }
        if (a.x() < 0 || a.x() >= image->width()) continue;
        // Writing past the painter also passes its clipping to the image, so the run is cut here:
        // -3 to 5 on an image 4 high becomes 0 to 3. A run wholly outside gives top > bottom and
        // sets nothing.
        const int top = std::max(std::min(a.y(), b.y()), 0);
        const int bottom = std::min(std::max(a.y(), b.y()), image->height() - 1);
        for (int y = top; y <= bottom; ++y) reinterpret_cast<QRgb*>(bits + y * stride)[a.x()] = rgb;
    }
}

QPen ChartPen(const QColor& colour, int width, Qt::PenStyle style) {
    QPen pen(colour);
    pen.setStyle(style);
    if (width > 1) {
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        // A cosmetic pen of width 0 stays one pixel wide under any transform, and is thin enough
        // for DrawJoined to write vertical runs directly.
        pen.setWidth(0);
        pen.setCosmetic(true);
    }
    return pen;
}

Qt::PenStyle PenStyleOf(int style) {
    switch (style) {
        case 1: return Qt::DashLine;
        case 2: return Qt::DotLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        default: return Qt::SolidLine;
    }
}

}  // namespace views
