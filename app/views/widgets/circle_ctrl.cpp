/*
 * Paints the circle chart by way of three images kept between paint events and lets mouse, wheel
 * and keys act on it. The texts and legend go into m_background, the rings and traces into
 * m_circle, and both are composed in m_screen, from which paintEvent copies. Mouse and wheel input
 * goes to state_, and the handlers then repeat the drawing steps they need. RecalcLayout makes the
 * images anew, so a full drawing has to follow it, with the background first because the circle is
 * composed over it.
 */
#include "views/widgets/circle_ctrl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "acquisition/data_manager.h"
#include "controls/line_font.h"
#include "text/date_time_text.h"
#include "views/model/circle_scale.h"
#include "views/model/curve_scale.h"
#include "views/model/device_text.h"
#include "views/model/view_texts.h"
#include "views/widgets/accelerators.h"
#include "views/widgets/chart_paint.h"

using namespace views;

namespace {

constexpr uint32_t kBackground = 0x5B5B5B;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRings = 0x808080;
constexpr uint32_t kOuterRim = 0x2E2E2E;
constexpr uint32_t kInnerRim = 0x898989;
constexpr uint32_t kLegendMark = 0x60FFFF;
constexpr uint32_t kCursor = 0xFFFF00;
// Indexed by state_.revolution(), which therefore has to stay within 0 to 4.
constexpr const char* kRevolutionTexts[5] = {"1Hour/rev.", "4Hour/rev.", "8Hour/rev.", "12Hour/rev.", "24Hour/rev."};

// A text with its top-left corner at (x, y).
void TextOut(QPainter& painter, int x, int y, const QString& text) {
    // QPainter places text by its baseline, so the ascent is added to bring the top to y.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

// A circle of single pixels, as many as its circumference is long.
void DrawPixelCircle(QImage& image, double radius, const QColor& colour, double x, double y) {
    // A radius of 10 gives 62 pixels. A radius too small for one pixel gives n = 0, and the
    // division by n inside the loop is then never reached.
    const int n = static_cast<int>(radius * 6.2831852);
    const QRgb rgb = colour.rgb();
    for (int i = 0; i < n; ++i) {
        const double a = i * (kCircleTwoPi / n);
        const TracePoint p = PointOnCircle(x, y, radius, a);
        if (image.valid(p.x, p.y)) image.setPixel(p.x, p.y, rgb);
    }
}

}  // namespace

CCirculCtrl::CCirculCtrl(QWidget* parent) : QWidget(parent) {
    // Qt need not clear the widget before painting, because paintEvent covers the exposed part
    // from m_screen.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Makes the images at once: Picture() and paintEvent use m_screen without testing it.
    RecalcLayout();
}

CCirculCtrl::~CCirculCtrl() = default;

const _tagDevConfig* CCirculCtrl::Config() const { return m_pData ? m_pData->Config() : nullptr; }

// Read from the configuration at each call and not kept, so a changed setting shows at the next
// drawing. Without data the defaults of _tagCircleDef apply.
_tagCircleDef CCirculCtrl::Settings() const {
    const _tagDevConfig* config = Config();
    return config ? ReadCircleDef(*config) : _tagCircleDef{};
}

// Draws nothing itself. The channel list is only asked for here; DrawLegend builds it when the
// background is next drawn, which SetTimeRange brings about.
void CCirculCtrl::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    m_pData = std::move(data);
    const _tagDevConfig* config = Config();
    if (!config) {
        state_.ClearData();
        return;
    }
    state_.SetData(config->ChannelCount, config->FirstTime, config->LastTime);
    state_.RequestRebuild();
}

void CCirculCtrl::SetTimeRange(Time start, Time end) {
    state_.SetRange(start, end);
    RecalcLayout();
    Redraw();
}

void CCirculCtrl::RecalcLayout() {
    // The client size goes in before Geometry() is asked for the square. m_circle covers that
    // square alone, so its drawing has its own origin and is later placed at
    // m_circle->Rect().topLeft().
    state_.SetClient({0, 0, width(), height()});
    m_screen = std::make_unique<ORVEL::CMemDC>(rect());
    m_circle = std::make_unique<ORVEL::CMemDC>(Q(state_.Geometry().square));
    m_background = std::make_unique<ORVEL::CMemDC>(rect());
}

// The order matters: DrawBackground also builds a pending channel list, which the traces in
// DrawCircle run through, and DrawCircle overwrites the whole of m_screen, so the cursors come
// last. ShowCursors goes before DrawCursors, which draws no lines while they are hidden.
void CCirculCtrl::Redraw() {
    DrawBackground();
    DrawCircle();
    DrawLegendMark();
    state_.ShowCursors();
    DrawCursors();
    update();
}

void CCirculCtrl::BuildChannelList() {
    if (const _tagDevConfig* config = Config()) state_.BuildChannelList(*config, Settings());
}

void CCirculCtrl::LiveRefresh() {
    const _tagDevConfig* config = Config();
    if (!config) return;
    // The background is redrawn only when state_ reports the need, but the circle each time, so
    // that values recorded since the last refresh appear in the traces.
    if (state_.LiveRefresh(config->LastTime)) DrawBackground();
    DrawCircle();
    DrawLegendMark();
    DrawCursors();
    update();
}

// Changes state_ only; the picture stays as it is until a later drawing call.
void CCirculCtrl::SetRevolution(int revolution) {
    state_.SetRevolution(revolution);
    state_.RequestBackground();
}

void CCirculCtrl::DrawBackground() {
    QImage& image = m_background->Image();
    image.fill(ColorRef(kBackground));
    QPainter painter(&image);
    painter.setFont(ChartFont(kTimesFace, 15, 0, 6));
    painter.setPen(ColorRef(kWhite));
    const int left = 0;
    const int bottom = height();
    const std::string end = app_text::FormatDateTimeText(state_.end(), false);
    TextOut(painter, left + 5, bottom - 32, Qs(app_text::FormatDateTimeText(state_.start(), false)));
    TextOut(painter, left + 5, bottom - 18, Qs(end));
    const auto frame = [&](const Rect& r) {
        painter.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    };
    // The boxes are sized by the number of characters in their texts. Overlays() asks for them
    // with the same texts, and a text changed here has to change there too, or the wrong part of
    // the background is pasted.
    frame(state_.TimeBox(static_cast<int>(Qs(end).size())));
    const QString absolute = Qs(ViewText(kTextAbsoluteTime));
    const Rect absoluteBox = state_.AbsoluteTimeBox(static_cast<int>(absolute.size()));
    TextOut(painter, absoluteBox.left, absoluteBox.top, absolute);
    if (state_.live()) {
        const QString caption = QString::fromLatin1(kRevolutionTexts[state_.revolution()]);
        TextOut(painter, left + 4, bottom - 54, caption);
        frame(state_.RevolutionBox(static_cast<int>(caption.size())));
    }
    DrawLegend(painter);
}

std::vector<Rect> CCirculCtrl::Overlays() const {
    const QString end = Qs(app_text::FormatDateTimeText(state_.end(), false));
    std::vector<Rect> boxes = {state_.TimeBox(static_cast<int>(end.size())),
                               state_.AbsoluteTimeBox(static_cast<int>(Qs(ViewText(kTextAbsoluteTime)).size()))};
    // The legend's light frame is drawn one pixel outside LegendBox(), so the box is widened by 2
    // on each side to take it along.
    if (Config()) boxes.push_back(state_.LegendBox().Deflated(-2, -2));
    if (state_.live()) {
        boxes.push_back(
            state_.RevolutionBox(static_cast<int>(QString::fromLatin1(kRevolutionTexts[state_.revolution()]).size())));
    }
    return boxes;
}

void CCirculCtrl::PasteOverlays(QPainter& screen) const {
    // The chart's square is drawn over the background whole; the boxes in
    // the corners stay on top of it.
    for (const Rect& box : Overlays()) screen.drawImage(Q(box), m_background->Image(), Q(box));
    // The mark is not part of m_background, so pasting the legend box wipes it out and it has to
    // be painted again.
    PaintLegendMark(screen);
}

void CCirculCtrl::DrawLegend(QPainter& painter) {
    const _tagDevConfig* config = Config();
    if (!config) return;
    // The list is built before anything reads Channels(), both for the rows here and for the
    // traces drawn afterwards.
    if (state_.RebuildPending()) BuildChannelList();
    for (const int channel : state_.Channels()) {
        // The length is bounded by the array, as a name that fills it need not end in a zero. All
        // names are noted before LegendBox() is asked for below, not just those of the visible
        // rows.
        state_.NoteLegendName(static_cast<int>(strnlen(config->Chnl[channel].Name, sizeof config->Chnl[channel].Name)));
    }
    const QRect box = Q(state_.LegendBox());
    Draw3dRect(painter, box, Qt::black, Qt::black);
    painter.setPen(ButtonFace());
    painter.drawLine(box.left() - 1, box.top() - 1, box.right(), box.top() - 1);
    painter.drawLine(box.left() - 1, box.top() - 1, box.left() - 1, box.bottom() + 1);
    painter.drawLine(box.left() - 1, box.bottom() + 1, box.right(), box.bottom() + 1);
    painter.drawLine(box.right(), box.top(), box.right(), box.bottom() + 1);
    painter.setFont(ChartFont(kTimesFace, 15, 0, 6));
    const std::vector<int>& channels = state_.Channels();
    // Stops at the end of the visible rows or of the list, whichever comes first: with 5 channels
    // and first row 3, only rows 0 and 1 are drawn.
    for (int i = 0; i < state_.VisibleLegendRows() && state_.FirstRow() + i < static_cast<int>(channels.size()); ++i) {
        const _tagChnlInfo& info = config->Chnl[channels[state_.FirstRow() + i]];
        const QRect row = Q(state_.LegendRow(i));
        // Both corners belong to the QRect, so the swatch is 12 pixels wide and 10 high, and 5
        // pixels stay free before the name at 17.
        painter.fillRect(QRect(QPoint(row.left(), row.top() + 4), QPoint(row.left() + 11, row.top() + 13)),
                         ColorRef(info.Clr));
        painter.setPen(ColorRef(kWhite));
        DrawLineText(painter, QRect(QPoint(row.left() + 17, row.top()), QPoint(row.right() - 8, row.bottom())),
                     Qs(ChannelNameText(*m_pData, info.Name)), Qt::AlignLeft);
    }
}

// Leaves m_screen without cursors, which DrawCursors adds on top. Without a configuration, or with
// a square too small to draw in, the traces are left out and m_circle is plain background.
void CCirculCtrl::DrawCircle() {
    QImage& screen = m_screen->Image();
    const _tagDevConfig* config = Config();
    m_circle->Image().fill(ColorRef(kBackground));
    if (config && state_.Geometry().Drawable()) {
        const _tagCircleDef def = Settings();
        // Lives only in this block, so that it has finished with m_circle before that image is
        // drawn to the screen.
        QPainter painter(&m_circle->Image());
        DrawRings(painter, *config, def);
        DrawTimeLabels(painter);
        DrawTraces(painter, *config, def);
    }
    QPainter painter(&screen);
    painter.drawImage(0, 0, m_background->Image());
    if (config) painter.drawImage(m_circle->Rect().topLeft(), m_circle->Image());
    PasteOverlays(painter);
}

void CCirculCtrl::DrawRings(QPainter& painter, const _tagDevConfig& config, const _tagCircleDef& def) {
    QImage& image = m_circle->Image();
    const int r = state_.Geometry().r;
    const int x0 = image.width() / 2;
    const int y0 = image.height() / 2;
    const CircleScale scale = RingScale(config, def, state_.SelectedChannel());
    const QColor labelColour =
        scale.labelChannel >= 0 ? ColorRef(config.Chnl[scale.labelChannel].Clr) : ColorRef(kWhite);
    painter.setFont(ChartFont(kTimesFace, 14, 0, 6));
    DrawPixelCircle(image, kInnerRadius, ColorRef(kRings), x0, y0);
    const std::vector<double> rings = scale.Rings();
    std::vector<float> offsets;
    // Offsets count from the inner circle, not from the centre, so kInnerRadius is added again for
    // the radius of each ring.
    for (const double v : rings) offsets.push_back(scale.Offset(v, r - kInnerRadius));
    // Needs the font set above, whose line height decides how close labels may come. A ring whose
    // label is dropped is still drawn.
    const std::vector<bool> labelled = ShownRingLabels(offsets, app_controls::LineHeight(painter.font()));
    for (size_t i = 0; i < rings.size(); ++i) {
        const float q = offsets[i];
        DrawPixelCircle(image, static_cast<int>(q + kInnerRadius), ColorRef(kRings), x0, y0);
        if (!labelled[i]) continue;
        painter.setPen(labelColour);
        // The ring's topmost point is at y0 - kInnerRadius - q. The text starts there, 2 pixels
        // right of the upright spoke, and hangs down towards the centre.
        TextOut(painter, x0 + 2, static_cast<int>((y0 - kInnerRadius) - q), Qs(scale.Label(rings[i])));
    }
    DrawPixelCircle(image, r + 6, ColorRef(kOuterRim), x0, y0);
    DrawPixelCircle(image, r + 5, ColorRef(kInnerRim), x0, y0);
    painter.setPen(ChartPen(ColorRef(kRings)));
    for (int i = 0; i < 12; ++i) {
        // Spokes are 30 degrees apart: i = 3 gives a quarter turn. They start at the inner circle,
        // which leaves the middle empty.
        const double a = i * kCircleTwoPi / 12;
        const TracePoint from = PointOnCircle(x0, y0, kInnerRadius, a);
        const TracePoint to = PointOnCircle(x0, y0, r, a);
        painter.drawLine(from.x, from.y, to.x, to.y);
    }
}

void CCirculCtrl::DrawTimeLabels(QPainter& painter) {
    const QImage& image = m_circle->Image();
    painter.setFont(ChartFont(kTimesFace, 14, 0, 6));
    painter.setPen(ColorRef(kWhite));
    const QFontMetrics metrics = painter.fontMetrics();
    const auto textOf = [this](Time time) {
        return Qs(state_.live() ? app_text::FormatTimeText(time, false) : app_text::FormatDateTimeText(time, false));
    };
    // The end time's text stands for the width of all labels, so the font must be set before this.
    // The step has to be at least 1 for the loop to end; a step of 3 draws k = 0, 3, 6 and 9.
    const int step = TimeLabelStep(state_.Geometry().r, metrics.horizontalAdvance(textOf(state_.end())));
    const Rect square = state_.Geometry().square;
    const std::vector<Rect> boxes = Overlays();
    for (int k = 0; k < 12; k += step) {
        const Time time = LabelTime(k, state_.start(), state_.end());
        const QString text = textOf(time);
        const CircleLabel label = TimeLabel(image.width() / 2, image.height() / 2, state_.Geometry().r, k,
                                            static_cast<int>(text.size()), state_.start(), state_.end());
        // A label that the chart's square would cut, or the corners' boxes
        // would cover, is left out.
        const Rect inSquare =
            LabelBox(label, metrics.horizontalAdvance(text), app_controls::LineHeight(painter.font()));
        // The label is laid out inside the square, while the overlay boxes are in widget
        // coordinates: with the square at left 100, a label at 20 is compared at 120. The image
        // edges are tested with the unmoved box.
        const Rect box = inSquare.Moved(square.left, square.top);
        if (inSquare.left < 0 || inSquare.top < 0 || inSquare.right > image.width() ||
            inSquare.bottom > image.height() ||
            std::any_of(boxes.begin(), boxes.end(), [&box](const Rect& other) { return box.Intersects(other); }))
            continue;
        painter.save();
        // Moving before turning makes the anchor the centre of the rotation. Without the save and
        // restore around it, each label would be turned on top of the one before.
        painter.translate(label.anchor.x, label.anchor.y);
        painter.rotate(label.rotationDegrees);
        TextOut(painter, 0, 0, text);
        painter.restore();
    }
}

void CCirculCtrl::DrawTraces(QPainter& painter, const _tagDevConfig& config, const _tagCircleDef& def) {
    const QImage& image = m_circle->Image();
    // Halved in whole numbers as in DrawRings, so traces and rings share one centre: a width of
    // 301 gives 150.
    const double x0 = image.width() / 2;
    const double y0 = image.height() / 2;
    const int r = state_.Geometry().r;
    const int interval = static_cast<int>(config.RecordInterval);
    const int64_t n = TraceSampleCount(state_.start(), state_.end(), interval);
    if (n == 0) return;
    // With several channels on a common value scale, the channel's own fraction is replaced by the
    // value's place between def.Lo and def.Hi, which makes the traces comparable with each other.
    const bool onValueScale = def.CircleType == 1 && def.ScaleType == 1;
    for (const int channel : state_.Channels()) {
        if (def.CircleType != 1 && channel != state_.SelectedChannel()) continue;
        const _tagChnlInfo& info = config.Chnl[channel];
        std::vector<QPoint> line;
        // Runs to n inclusive, so n intervals give n + 1 samples and the trace has both its ends.
        for (int64_t j = 0; j <= n; ++j) {
            const Time t = TraceSampleTime(j, n, state_.start(), state_.end(), interval);
            double value = 0;
            double fraction = 0;
            if (m_pData->GetNormalizedValue(0, &value, &fraction, channel, static_cast<uint64_t>(t)) != kValueValid)
                continue;
            if (onValueScale) fraction = LinearFraction(value, def.Lo, def.Hi);
            const TracePoint p = PointOnCircle(x0, y0, TraceRadius(fraction, r), TraceSampleAngle(j, n));
            line.emplace_back(p.x, p.y);
        }
        painter.setPen(ChartPen(ColorRef(info.Clr), info.PenWidth));
        DrawJoined(painter, line);
    }
}

void CCirculCtrl::DrawLegendMark() {
    QPainter painter(&m_screen->Image());
    PaintLegendMark(painter);
}

void CCirculCtrl::PaintLegendMark(QPainter& painter) const {
    const _tagDevConfig* config = Config();
    // In type 1 all listed channels are drawn, so no single row is marked.
    if (!config || ReadCircleDef(*config).CircleType == 1) return;
    // Counted from the first visible row: selected row 7 with first row 5 gives 2. A row scrolled
    // out above comes out negative and gets no mark.
    const int row = state_.SelectedRow() - state_.FirstRow();
    if (row < 0 || row >= state_.VisibleLegendRows()) return;
    painter.setPen(ChartPen(ColorRef(kLegendMark)));
    const QRect mark = Q(state_.LegendMark());
    // QPainter outlines a rectangle one pixel beyond its width and height. Shrunk by one, a mark
    // 10 wide at left 5 has its right side at 14, its own last column.
    painter.drawRect(mark.adjusted(0, 0, -1, -1));
}

void CCirculCtrl::DrawCursors() {
    QPainter painter(&m_screen->Image());
    // Erases the old cursors by putting the finished circle image back over them. This suffices
    // because cursors lie between the inner circle and radius r, and it spares a drag from
    // sampling the traces again.
    if (Config()) painter.drawImage(m_circle->Rect().topLeft(), m_circle->Image());
    PasteOverlays(painter);
    if (!state_.CursorsShown() || !state_.Geometry().Drawable()) return;
    const CircleGeometry& g = state_.Geometry();
    painter.setPen(ChartPen(ColorRef(kCursor)));
    for (const TracePoint& point : {state_.CursorBPoint(), state_.CursorAPoint()}) {
        // Only the direction of the cursor's point counts; its distance from the centre does not
        // change the line's length.
        const double theta = ScreenAngle(g, point.x, point.y);
        painter.drawLine(g.cx + static_cast<int>(kInnerRadius * std::cos(theta)),
                         g.cy + static_cast<int>(kInnerRadius * std::sin(theta)),
                         g.cx + static_cast<int>(g.r * std::cos(theta)),
                         g.cy + static_cast<int>(g.r * std::sin(theta)));
    }
}

void CCirculCtrl::ReportCursors() { emit cursorsMoved(state_.CursorATime(), state_.CursorBTime()); }

void CCirculCtrl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Source and target are the same rectangle because m_screen is made from the widget's own
    // rect(), so only the exposed part is copied.
    painter.drawImage(event->rect(), m_screen->Image(), event->rect());
}

void CCirculCtrl::resizeEvent(QResizeEvent*) {
    RecalcLayout();
    Redraw();
}

void CCirculCtrl::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    const CircleState::Reaction reaction = state_.PressLeft(p.x(), p.y(), Settings().CircleType);
    // Handled before the cursors: RecalcLayout replaces m_screen, and cursors drawn earlier would
    // be lost with it.
    if (reaction.relayout) {
        RecalcLayout();
        Redraw();
    }
    if (reaction.cursorsMoved) {
        DrawCursors();
        update();
        ReportCursors();
    }
}

void CCirculCtrl::mouseMoveEvent(QMouseEvent* event) {
    // The left button has to be the only one held, with no modifier key; any other combination
    // moves nothing.
    if (event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier) return;
    const QPoint p = event->position().toPoint();
    if (state_.DragTo(p.x(), p.y()).cursorsMoved) {
        DrawCursors();
        update();
        ReportCursors();
    }
}

void CCirculCtrl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Tests the square, not the circle, so a click in its corners asks for the menu as well.
    if (event->button() == Qt::RightButton && Q(state_.Geometry().square).contains(p)) {
        emit contextMenuRequested(event->globalPosition().toPoint());
    }
}

void CCirculCtrl::wheelEvent(QWheelEvent* event) {
    state_.Wheel(event->angleDelta().y());
    // The legend rows are part of the background image, so it is drawn again along with the
    // circle.
    DrawBackground();
    DrawCircle();
    DrawLegendMark();
    update();
}

void CCirculCtrl::keyPressEvent(QKeyEvent* event) {
    if (const int command = AcceleratorCommand(*event)) {
        emit commandRequested(command);
        return;
    }
    // Keys that are no accelerator go to the base class, which ignores those it has no use for, so
    // that the parent widget gets them.
    QWidget::keyPressEvent(event);
}
