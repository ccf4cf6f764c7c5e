/*
 * Composes the grid of live values, the page buttons and the fault lines into an off-screen image,
 * which painting then copies to the widget. Composing also writes back the page, the page count,
 * the first button and the strip's area, and the mouse, wheel and key handlers work from those, so
 * that input meets what was last drawn. Page turns, strip scrolling and changed settings compose
 * at once. New values and a new size merely mark the image stale, and the next paint composes it.
 */
#include "views/live/view_all_disp.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "acquisition/instrument.h"
#include "controls/line_font.h"
#include "settings/config_settings.h"
#include "text/common_texts.h"
#include "views/document/document_texts.h"
#include "views/live/live_cells.h"
#include "views/live/text_colour.h"
#include "views/widgets/chart_paint.h"
#include "views/widgets/mem_dc.h"

using namespace views;

namespace {

constexpr uint32_t kStripColour = 0xC0C0C0;
constexpr uint32_t kPageLabelColour = 0xFFFFFF;

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// A font whose line is at most `pixelHeight` high, as the cells' boxes are.
QFont FontOf(const char* family, int pixelHeight) {
    return app_controls::WithLineHeight(QFont(QString::fromLatin1(family)), pixelHeight);
}

void DrawFrame(QPainter& painter, const QRect& r, bool sunken) {
    const QColor light = sunken ? Qt::black : Qt::white;
    const QColor dark = sunken ? Qt::white : Qt::black;
    painter.setPen(light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

// A value in the largest font, its line up to `maxPixels` high, in which it
// fits its box whole; a box too narrow for it even in a small font says so
// with an ellipsis instead of showing part of the number.
void DrawValue(QPainter& painter, const QRect& box, const QString& text, const char* family, int maxPixels,
               Qt::Alignment horizontal) {
    constexpr int kSmallest = 6;
    // A cell squeezed below a pixel of text (a window being laid out or
    // shrunk to its title) has nothing to show.
    if (maxPixels < 1) return;
    QFont font = FontOf(family, maxPixels);
    const int largest = font.pixelSize();
    const int pixels = FittingPixelSize(font, text, largest, box.width(), kSmallest);
    font.setPixelSize(std::max(pixels, std::min(largest, kSmallest * 2)));
    painter.setFont(font);
    painter.drawText(box, horizontal | Qt::AlignVCenter | Qt::TextSingleLine,
                     pixels > 0 ? text : QStringLiteral("\u2026"));
}

// A name in a font down to half its size where its box is narrow, cut short
// with an ellipsis where not even that fits.
void DrawName(QPainter& painter, const QRect& box, const std::string& text, Qt::Alignment horizontal) {
    QFont font = painter.font();
    const int full = font.pixelSize();
    const QString name = QString::fromStdString(text);
    // The outer max holds the size at half of the full one: with a full size of 20, a name that
    // would need 7 is set at 10 and left to elidedText to cut. The floor of 1 is there because
    // setPixelSize takes no size of 0.
    font.setPixelSize(std::max(FittingPixelSize(font, name, full, box.width(), full / 2), std::max(full / 2, 1)));
    // The smaller font must not outlast this call: DrawCell sets the label font once for both
    // names, and the next call takes its full size from the painter.
    painter.save();
    painter.setFont(font);
    const QString elided = painter.fontMetrics().elidedText(name, Qt::ElideRight, box.width());
    painter.drawText(box, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, elided);
    painter.restore();
}

void DrawCell(QPainter& painter, QRect r, const LiveCell* cell, const _tagViewAllParam& param) {
    DrawFrame(painter, r, false);
    r.adjust(1, 1, -1, -1);
    DrawFrame(painter, r, true);
    r.adjust(1, 1, -1, -1);
    if (cell == nullptr) {
        painter.fillRect(r, ColorRef(param.BKClr));
        return;
    }
    painter.fillRect(r, ColorRef(cell->colours.background));
    const int g = r.height() / 5;
    const QFont label = FontOf("Microsoft YaHei", g * 9 / 10);
    const QColor text = ColorRef(cell->colours.text);
    painter.setPen(text);
    painter.setFont(label);
    const QRect top(r.left(), r.top(), r.width(), g);
    const int half = top.width() / 2;
    DrawName(painter, QRect(top.left() + 2, top.top(), half - 2, top.height()), cell->channelName, Qt::AlignLeft);
    if (!cell->instrumentName.empty())
        DrawName(painter, QRect(top.left() + half, top.top(), top.width() - half - 2, top.height()),
                 cell->instrumentName, Qt::AlignRight);
    painter.setPen(ColorRef(cell->MeasuredColour(cell->colours.value)));
    DrawValue(painter, QRect(r.left() + 2, r.top() + g, r.width() - 4, 3 * g), QString::fromStdString(cell->valueText),
              "Times New Roman", static_cast<int>(g * 2.5), Qt::AlignHCenter);
    painter.setPen(ColorRef(cell->MeasuredColour(cell->colours.text)));
    const QRect bottom(r.left(), r.top() + 4 * g, r.width(), g);
    const int twoThirds = bottom.width() * 2 / 3;
    if (!cell->accumulated.empty())
        DrawValue(painter, QRect(bottom.left() + 2, bottom.top(), twoThirds - 2, g),
                  QString::fromStdString(cell->accumulated), "Times New Roman", g, Qt::AlignLeft);
    // DrawValue leaves its own font on the painter and the pen may be that of a stale total, so
    // both are set again for the unit.
    painter.setPen(text);
    painter.setFont(label);
    DrawName(painter, QRect(bottom.left() + twoThirds, bottom.top(), bottom.width() - twoThirds - 2, g), cell->unit,
             Qt::AlignRight);
}

// An arrow button of the strip; greyed when there is nothing more that way.
void DrawArrow(QPainter& painter, const QRect& box, bool back, bool enabled, const QColor& colour) {
    if (box.isEmpty()) return;
    DrawFrame(painter, box, false);
    const int half = std::max(2, std::min(box.width(), box.height()) / 4);
    const QPoint centre = box.center();
    const int tip = back ? -half : half;
    const QPoint points[] = {centre + QPoint(tip, 0), centre + QPoint(-tip, -half), centre + QPoint(-tip, half)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = enabled ? colour : QColor(0x80, 0x80, 0x80);
    painter.setPen(fill);
    painter.setBrush(fill);
    painter.drawPolygon(points, 3);
    painter.restore();
}

void DrawPageStrip(QPainter& painter, const QRect& area, const PageStrip& strip, int currentPage) {
    painter.fillRect(area, ColorRef(kStripColour));
    const QColor label = ColorRef(kPageLabelColour);
    painter.setFont(FontOf("Microsoft YaHei", 16));
    for (int page = strip.FirstShown(); page <= strip.LastShown(); ++page) {
        const QRect button = ToQRect(strip.Button(page));
        DrawFrame(painter, button, page == currentPage);
        painter.setPen(label);
        painter.drawText(
            button, Qt::AlignCenter | Qt::TextSingleLine,
            QString::fromStdString(FormatNumbers(app_text::LoadString(app_text::IDS_PAGE_NUMBER), {page})));
    }
    DrawArrow(painter, ToQRect(strip.PreviousArrow()), true, strip.CanScrollBack(), label);
    DrawArrow(painter, ToQRect(strip.NextArrow()), false, strip.CanScrollOn(), label);
}

// The lines under the cells that say which instruments' records are not
// being written, and why; at most a third of the display.
int FaultStripHeight(size_t lines, int height) {
    constexpr int kLineHeight = 22;
    // Two lines take 2 * 22 + 4 = 48 pixels, the 4 being a margin of 2 above and below; in a
    // display 120 high they are held to 40. No lines give 0, which leaves the cells the whole
    // height.
    return std::min(static_cast<int>(lines) * kLineHeight + (lines > 0 ? 4 : 0), height / 3);
}

void DrawFaults(QPainter& painter, const QRect& strip, const std::vector<std::string>& faults) {
    if (faults.empty() || strip.height() <= 0) return;
    painter.fillRect(strip, QColor(0xFF, 0xF4, 0xC0));
    painter.setPen(QColor(0xA0, 0x00, 0x00));
    painter.setFont(FontOf("Microsoft YaHei", 15));
    // Where the strip was held to a third of the display, the lines share what there is: 40 pixels
    // for two lines give 18 each.
    const int lineHeight = (strip.height() - 4) / static_cast<int>(faults.size());
    int top = strip.top() + 2;
    for (const std::string& fault : faults) {
        const QRect line(strip.left() + 6, top, strip.width() - 12, std::max(lineHeight, 1));
        const QString text =
            painter.fontMetrics().elidedText(QString::fromStdString(fault), Qt::ElideMiddle, line.width());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        top += lineHeight;
    }
}

}  // namespace

// The port list is kept by reference and must outlive the display.
CViewAllDisp::CViewAllDisp(const acquisition::CModuleList& ports, bool multiDevice, QWidget* parent)
    : QWidget(parent), ports_(ports), multiDevice_(multiDevice) {
    setObjectName(QStringLiteral("1194"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // PageUp and PageDown turn the pages once the display has the focus.
    setFocusPolicy(Qt::StrongFocus);
    // A placeholder, so that Picture has an image to return before the first Compose.
    m_memDC = std::make_unique<ORVEL::CMemDC>(QRect(0, 0, 1, 1));
    LoadViewAllParam(&param_);
    repaintTimer_.setSingleShot(true);
    // The timer merely asks for a paint; paintEvent composes if stale_ is still set. After a
    // Redraw in between, the paint is just a copy.
    connect(&repaintTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

CViewAllDisp::~CViewAllDisp() = default;

const QImage& CViewAllDisp::Picture() const { return m_memDC->Image(); }

void CViewAllDisp::RefreshValues() {
    stale_ = true;
    // A hidden display paints when it is shown; a repaint already waiting
    // shows these values too.
    if (!isVisible() || repaintTimer_.isActive()) return;
    const qint64 period = acquisition::kDisplayPeriodMs;
    // Before the first Compose the period counts as over and the wait is 0. If the last one was 30
    // ms ago, the wait is the period less 30 ms; the max below keeps a longer gap from giving a
    // negative one.
    const qint64 since = sinceCompose_.isValid() ? sinceCompose_.elapsed() : period;
    repaintTimer_.start(static_cast<int>(std::max<qint64>(0, period - since)));
}

void CViewAllDisp::TakeSettings() {
    LoadViewAllParam(&param_);
    Redraw();
}

// Composes without waiting for the paint, so the page numbers are settled when this returns;
// update then only schedules the copy.
void CViewAllDisp::Redraw() {
    Compose();
    update();
}

void CViewAllDisp::Compose() {
    // The order matters: the fault lines take their height first, the layout fits the cells into
    // the rest, and the strip needs the layout's page count.
    const std::vector<std::string> faults = LiveStoreFaults(ports_, multiDevice_);
    const int faultHeight = FaultStripHeight(faults.size(), height());
    const ViewAllLayout layout(param_, CountShownLiveChannels(ports_), currentPage_, width(), height() - faultHeight);
    // The layout may have put the page back to 1 because channels went away, and the strip may
    // have corrected its first button; both are kept, or the next input would start from a page
    // that is not shown.
    currentPage_ = layout.CurrentPage();
    pageCount_ = layout.PageCount();
    stripArea_ = layout.PageStrip();
    const PageStrip strip(stripArea_, pageCount_, firstShown_);
    firstShown_ = strip.FirstShown();
    // At least 1 by 1, as QPainter cannot paint on an empty image.
    m_memDC = std::make_unique<ORVEL::CMemDC>(QRect(0, 0, std::max(1, width()), std::max(1, height())));
    QPainter painter(&m_memDC->Image());
    if (pageCount_ > 1) DrawPageStrip(painter, ToQRect(layout.PageStrip()), strip, currentPage_);
    painter.fillRect(ToQRect(layout.CellArea()), QColor(0xBF, 0xBF, 0xBF));
    const std::vector<LiveCell> cells = LiveCellsOnPage(ports_, layout, param_, multiDevice_);
    // Holds pointers into cells, which must not change while they are in use. Slots without a
    // channel stay null: page 2 of 37 channels on a 6 by 6 grid has slot 0 filled and the other 35
    // drawn empty.
    std::vector<const LiveCell*> bySlot(static_cast<size_t>(layout.CellsPerPage()), nullptr);
    for (const LiveCell& cell : cells) bySlot[static_cast<size_t>(cell.slot)] = &cell;
    for (int slot = 0; slot < layout.CellsPerPage(); ++slot) {
        DrawCell(painter, ToQRect(layout.Cell(slot)), bySlot[static_cast<size_t>(slot)], param_);
    }
    DrawFaults(painter, QRect(0, height() - faultHeight, width(), faultHeight), faults);
    painter.end();
    stale_ = false;
    sinceCompose_.restart();
}

void CViewAllDisp::paintEvent(QPaintEvent*) {
    if (stale_) Compose();
    QPainter painter(this);
    painter.drawImage(0, 0, m_memDC->Image());
}

void CViewAllDisp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The paint that follows lays the cells out for the new size.
    stale_ = true;
}

PageStrip CViewAllDisp::Strip(int firstShown) const { return PageStrip(stripArea_, pageCount_, firstShown); }

void CViewAllDisp::TurnTo(int page) {
    if (pageCount_ < 2) return;
    // PageDown on the last page or PageUp on the first stays there. Compose checks the page again,
    // as the number of channels may have changed since the last drawing.
    currentPage_ = std::clamp(page, 1, pageCount_);
    firstShown_ = Strip(firstShown_).FirstShowing(currentPage_);
    Redraw();
}

void CViewAllDisp::ScrollStrip(int buttons) {
    const int first = Strip(firstShown_).ScrolledBy(buttons);
    if (first == firstShown_) return;
    firstShown_ = first;
    Redraw();
}

// What the user clicks is the strip as it was drawn.
void CViewAllDisp::mouseReleaseEvent(QMouseEvent* event) {
    const PageStrip strip = Strip(firstShown_);
    const QPoint at = event->position().toPoint();
    if (const auto hit = strip.At(at.x(), at.y())) {
        switch (hit->kind) {
            case StripHit::Page: TurnTo(hit->page); break;
            case StripHit::Previous: ScrollStrip(-strip.Run()); break;
            case StripHit::Next: ScrollStrip(strip.Run()); break;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

// A notch over the strip scrolls its buttons by one; over the cells it turns
// the page. Down and right go on to later pages.
void CViewAllDisp::wheelEvent(QWheelEvent* event) {
    constexpr int kNotch = 120;
    if (pageCount_ < 2) {
        wheelRest_ = 0;
        return QWidget::wheelEvent(event);
    }
    event->accept();
    const QPoint delta = event->angleDelta();
    wheelRest_ += delta.y() != 0 ? delta.y() : delta.x();
    // Division and remainder both round towards zero, so the rest keeps its sign: -150 gives one
    // notch down and leaves -30, and a further -90 completes the next.
    const int notches = wheelRest_ / kNotch;
    wheelRest_ %= kNotch;
    if (notches == 0) return;
    const QPoint at = event->position().toPoint();
    if (stripArea_.Contains(at.x(), at.y())) {
        ScrollStrip(-notches);
    } else {
        // A turn towards the user is negative, hence the minus: on page 3 a notch of -1 leads to
        // page 4.
        TurnTo(currentPage_ - notches);
    }
}

void CViewAllDisp::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out so that the keypad's paging keys work as well; with Shift,
    // Ctrl or Alt the key is left to the base class.
    if (pageCount_ < 2 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
        case Qt::Key_PageDown: TurnTo(currentPage_ + 1); break;
        case Qt::Key_PageUp: TurnTo(currentPage_ - 1); break;
        case Qt::Key_Home: TurnTo(1); break;
        case Qt::Key_End: TurnTo(pageCount_); break;
        default: return QWidget::keyPressEvent(event);
    }
    event->accept();
}
