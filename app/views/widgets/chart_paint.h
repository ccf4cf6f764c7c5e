#pragma once
// What the owner-drawn charts share when they paint: colours kept as COLORREF
// (0x00BBGGRR), fonts by face and pixel height, single-line texts placed in a
// rectangle, and the two-colour frames of the old control look.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/colour_ref.h"
#include "views/model/rect.h"

namespace views {

using app_controls::ColorRef;

// The system colours of buttons.
QColor ButtonFace();
QColor ButtonHighlight();
QColor ButtonShadow();

// A font of this face (the nearest the machine has) `pixelHeight` high: its
// line (ascent and descent) is that high at most, as the boxes laid out for
// the charts' texts are, whatever font the machine resolves
// (app_controls::WithLineHeight). Weight 0 is normal, 600 semi-bold. The faces
// the charts name are narrower than the ones that stand in for them here, so
// the font is condensed to the average character width of the named face (0:
// about 0.45 of the height), which keeps the texts inside their boxes' width
// too.
QFont ChartFont(const std::string& face, int pixelHeight, int weight = 0, int averageWidth = 0);

// The serif face of the charts' numbers and times.
inline constexpr const char* kTimesFace = "Times New Roman";

// A model rectangle as Qt's.
inline QRect Q(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

inline QString Qs(const std::string& utf8) { return QString::fromStdString(utf8); }

// A text on one line, vertically centred in the rectangle, aligned by
// `horizontal` (Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight), on a
// transparent background.
// With `spill`, a text wider or taller than its rectangle is drawn whole
// instead of cut at its edges.
void DrawLineText(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment horizontal,
                  bool spill = false);

// The largest pixel size, at most `maxPixels`, at which `text` in `font` is
// no wider than `width`; 0 when it does not fit even at `minPixels`.
int FittingPixelSize(QFont font, const QString& text, int maxPixels, int width, int minPixels);

// A frame one pixel wide inside `rect`: top and left in one colour, bottom
// and right in the other.
void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);

// Joins each point to the next with a line of the painter's pen, as a chain
// of MoveTo and LineTo would (one point alone is set as a pixel).
void DrawJoined(QPainter& painter, const std::vector<QPoint>& points);

// A line between two points with a cosmetic pen of this colour, width and style.
QPen ChartPen(const QColor& colour, int width = 1, Qt::PenStyle style = Qt::SolidLine);

// The pen styles of the settings (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot).
Qt::PenStyle PenStyleOf(int style);

}  // namespace views
