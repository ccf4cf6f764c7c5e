/*
 * Paints a trend chart into off-screen buffers and turns mouse, wheel and key input into changes
 * of one shared state object. Render fills the frame, strip and plot buffers, then Compose stacks
 * them in the back buffer and adds the window mark, cursors, information box and time axis;
 * painting the widget only copies that buffer. RecalcLayout has to run before drawing, since it
 * makes the buffers and sets the layout that drawing reads. Curves may first come from unfinished
 * summaries, which a timer completes before the chart is rendered again.
 */
#include "views/widgets/curve_ctrl.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>

#include "acquisition/data_manager.h"
#include "axis/axis_value_text.h"
#include "platform/parallel.h"
#include "text/date_time_text.h"
#include "views/model/device_text.h"
#include "views/model/legend_channels.h"
#include "views/model/view_texts.h"
#include "views/widgets/accelerators.h"
#include "views/widgets/chart_paint.h"
#include "views/widgets/label_marks.h"

using namespace views;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kWindowBrush = 0x408000;
constexpr uint32_t kAlarmText = 0x0000FF;

}  // namespace

CCurveCtrl::CCurveCtrl(QWidget* parent) : QWidget(parent) {
    BindFollow(state_.FollowFlag());
    // paintEvent covers every exposed pixel from the back buffer, so Qt need not erase the
    // background first, which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive only while a button is held, and the pointer shape
    // would not follow the strip's window on a plain hover.
    setMouseTracking(true);
    // A zero interval fires each time the event loop has handled its pending events, so the
    // summaries advance in slices while input is still served.
    summaryTimer_.setInterval(0);
    connect(&summaryTimer_, &QTimer::timeout, this, &CCurveCtrl::BuildSummaries);
    // Creates the buffers at once, because paintEvent and Picture use the back buffer without a
    // null test.
    RecalcLayout();
}

CCurveCtrl::~CCurveCtrl() = default;

// Null without a data manager, so a non-null result also tells the drawing code that m_pData may
// be dereferenced.
const _tagDevConfig* CCurveCtrl::Config() const { return m_pData ? m_pData->Config() : nullptr; }

// Only the data and the state change here. The buffers keep the former picture, and the layout its
// former scales, until a Redraw follows.
void CCurveCtrl::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    m_pData = std::move(data);
    summaries_.Reset(DataManagerReaders(m_pData));
    summaries_.SetThreads(platform::MachineThreads());
    const _tagDevConfig* config = Config();
    if (!config) {
        state_.ClearData();
        return;
    }
    state_.SetData(config->FirstTime, config->LastTime, static_cast<int>(config->RecordInterval),
                   ChannelCount(*config));
}

void CCurveCtrl::RecalcLayout() {
    const _tagDevConfig* config = Config();
    const AuxScaleSlots positions = config ? ArrangeAuxScales(config->CurveView) : AuxScaleSlots{};
    // The layout depends on the auxiliary scales as well as on the widget's size: each scale on
    // the left or right takes a column of kScaleWidth from the plot.
    state_.SetLayout(LayoutCurve({0, 0, width(), height()}, positions));
    const CurveLayout& layout = state_.Layout();
    // Every drawing pass paints its buffer whole, so buffers of the right
    // size are kept.
    const auto fit = [](std::unique_ptr<ORVEL::CMemDC>& buffer, const QRect& rect) {
        // Position counts as well as size, since Compose places the strip and the plot at the top
        // left corner of their buffers' rectangles.
        if (!buffer || buffer->Rect() != rect) buffer = std::make_unique<ORVEL::CMemDC>(rect);
    };
    fit(m_pBackDC, rect());
    fit(m_pPlotDC, Q(layout.plot));
    fit(m_pStripDC, Q(layout.strip));
    fit(m_pFrameDC, rect());
}

// The order matters: the pixel positions that SyncPixels derives from times depend on the widths
// that RecalcLayout has just set, and Render draws with both.
void CCurveCtrl::Redraw() {
    RecalcLayout();
    state_.SyncPixels();
    Render();
}

void CCurveCtrl::Render() {
    state_.PrepareDrawing();
    DrawFrame();
    DrawOverview();
    RenderPlot();
}

void CCurveCtrl::RenderPlot() {
    state_.PrepareDrawing();
    DrawPlot();
    Compose();
    // Testing the timer keeps refiningChanged(true) to one signal per run, however many redraws
    // fall within it.
    if (summaries_.Building() && !summaryTimer_.isActive()) {
        summaryTimer_.start();
        emit refiningChanged(true);
    }
}

void CCurveCtrl::BuildSummaries() {
    summaries_.BuildSlice();
    if (summaries_.Building()) return;
    // Stopping the timer first makes Refining false during the final drawing. A full Render is
    // needed rather than RenderPlot, because the strip's curves were drawn from the unfinished
    // summaries too.
    summaryTimer_.stop();
    Render();
    emit refiningChanged(false);
}

void CCurveCtrl::SetTimeRange(Time t1, Time t2) {
    state_.SetTimeRange(t1, t2);
    Redraw();
}

void CCurveCtrl::SelectAll() {
    state_.SelectAll();
    Redraw();
}

void CCurveCtrl::GoToTime(Time t) {
    state_.GoToTime(t);
    Redraw();
}

void CCurveCtrl::LiveRefresh() {
    // Without a configuration the state keeps its times, and the chart is still redrawn.
    if (const _tagDevConfig* config = Config()) state_.LiveRefresh(config->FirstTime, config->LastTime);
    Redraw();
}

// Serves both the strip and the plot. The caller gives the time range, the width in pixels, the
// row of the scale's foot (bottom) and the number of rows from there to its head (span).
void CCurveCtrl::DrawTrace(QPainter& painter, int channel, const _tagDevConfig& config, Time start, Time end, int width,
                           int bottom, int span) {
    const _tagChnlInfo& info = config.Chnl[channel];
    // The grid spans all records and not just start to end, so the strip and every zoom of the
    // plot ask for a channel's summary on the same grid; the drawn range enters only in TraceLine.
    const RecordGrid grid{state_.first(), state_.interval(),
                          RecordCount(state_.first(), state_.last(), state_.interval())};
    const TraceRows rows{NormaliserFor(config.CurveView, info, channel), bottom, span};
    const std::vector<TracePoint> line = TraceLine(summaries_.Current(channel, grid), grid, start, end, width, rows);
    if (line.empty()) return;
    painter.setPen(ChartPen(ColorRef(info.Clr), info.PenWidth));
    std::vector<QPoint> points;
    points.reserve(line.size());
    for (const TracePoint& p : line) points.emplace_back(p.x, p.y);
    DrawJoined(painter, points);
}

void CCurveCtrl::DrawFrame() {
    const CurveLayout& layout = state_.Layout();
    const _tagDevConfig* config = Config();
    QImage& image = m_pFrameDC->Image();
    QPainter painter(&image);
    const QRect client = rect();
    painter.fillRect(client, ButtonFace());
    Draw3dRect(painter, client.adjusted(0, 0, 0, -kBottomBand), ButtonShadow(), ButtonHighlight());
    const int bandLeft = layout.Offset();
    const int bandRight = client.width() + 1 - kScaleWidth * layout.nR;
    // A QRect made from two points includes both of them, hence the one taken off each right and
    // lower bound.
    Draw3dRect(painter,
               QRect(QPoint(bandLeft, client.height() - kBottomBand), QPoint(bandRight - 1, client.height() - 1)),
               ButtonShadow(), ButtonHighlight());

    painter.setFont(ChartFont(ViewText(kTextFontSystem), 12));
    painter.setPen(Qt::black);
    const int titleTop = client.height() - kBottomBand;
    const auto title = [&](int x, const std::string& text) {
        DrawLineText(painter, QRect(x, titleTop, kScaleWidth, kBottomBand), Qs(text), Qt::AlignHCenter);
    };
    // Without a configuration the chart still gets a main scale title, that for percent.
    const int mainType = config ? MainScaleType(config->CurveView) : kScalePercent;
    // The main scale stands just right of the left auxiliary scales, in column nL counted from 0.
    title(kScaleWidth * layout.nL, ViewText(mainType == kScaleValue    ? kTextValue
                                            : mainType == kScaleVacuum ? kTextVacuum
                                                                       : kTextPercent));
    if (config) {
        const AuxScaleSlots positions = ArrangeAuxScales(config->CurveView);
        const auto auxTitle = [&](int j) {
            char text[64];
            // The text is used as a printf format and has to take one integer. Type counts
            // channels from 0 and the title from 1, so Type 0 is shown as 1. A text longer than 63
            // characters is cut.
            std::snprintf(text, sizeof text, ViewText(kTextAuxChannel).c_str(), config->CurveView.AuxScale[j].Type + 1);
            return std::string(text);
        };
        // Left slots count outwards from the main scale: with nL 2, slot 0 goes to column 1, slot
        // 1 to column 0 and the main title to column 2. DrawScales has to keep the same order, or
        // titles and scales would part.
        for (int p = 0; p < layout.nL; ++p) title(kScaleWidth * (layout.nL - 1 - p), auxTitle(positions.left[p]));
        // Right slots count outwards as well: with nR 2, slot 0 starts two columns from the right
        // edge and slot 1 one column from it.
        for (int p = 0; p < layout.nR; ++p)
            title(client.width() - kScaleWidth * (layout.nR - p), auxTitle(positions.right[p]));
        DrawScales(painter, *config);
    }

    if (state_.live()) {
        const QString text = Qs(ViewText(kTextRefresh));
        const int w = QFontMetrics(painter.font()).horizontalAdvance(text);
        // Centres the word in 52 pixels after the left scales, then moves it by 2. With no left
        // scales a word 24 wide gives m 14 and x 16, so the box starts at 16 and the word at 30; a
        // word 60 wide gives m -4, and x is held at 2.
        const int m = (52 - w) / 2 + kScaleWidth * layout.nL;
        const int x = m < 0 ? 2 : m + 2;
        painter.setPen(Qt::black);
        painter.drawPolyline(
            QPolygon({QPoint(x, 14), QPoint(x + 12, 14), QPoint(x + 12, 26), QPoint(x, 26), QPoint(x, 14)}));
        // The box is drawn whenever the data is live, the tick only while following. Its second
        // stroke, slightly shifted, thickens the first.
        if (state_.follow()) {
            painter.drawPolyline(QPolygon({QPoint(x + 2, 20), QPoint(x + 5, 23), QPoint(x + 11, 17)}));
            painter.drawPolyline(QPolygon({QPoint(x + 3, 20), QPoint(x + 5, 22), QPoint(x + 11, 16)}));
        }
        DrawLineText(painter, QRect(QPoint(x + 14, 10), QPoint(kScaleWidth * layout.nL + 65, 29)), text, Qt::AlignLeft);
    }
}

void CCurveCtrl::DrawScales(QPainter& painter, const _tagDevConfig& config) {
    const CurveLayout& layout = state_.Layout();
    const _tagViewDef& view = config.CurveView;
    const AuxScaleSlots positions = ArrangeAuxScales(view);
    const int top = layout.plot.top + 1;
    const int h = layout.plot.Height() - 2;
    // The axis lines run from top + 5 to top + h - 5, so at a height of 10 nothing is left of them
    // and below that they would turn upside down.
    if (h <= 10) return;
    painter.setFont(ChartFont(kTimesFace, 14));
    const auto scaleColour = [&](const ScaleSpec&, int j) {
        // An index of -1 stands for the main scale, which has no channel of its own. An auxiliary
        // scale takes its channel's colour, or black when its Type lies outside the configured
        // channels, which also keeps the array access in range.
        if (j < 0) return ButtonShadow();
        const int channel = view.AuxScale[j].Type;
        return channel >= 0 && channel < ChannelCount(config) ? ColorRef(config.Chnl[channel].Clr) : QColor(Qt::black);
    };
    // The argument r is the right edge of the scale's column: the axis stands at r - 2, ticks
    // reach left from it, and labels end at r - 13, clear of the longest tick at r - 10.
    const auto drawLeft = [&](const ScaleSpec& spec, int j, int r) {
        painter.setPen(scaleColour(spec, j));
        painter.drawLine(r - 2, top + 5, r - 2, top + h - 5);
        for (const ScaleTick& tick : ScaleTicks(spec, h, false)) {
            const int y = top + tick.y;
            painter.drawLine(tick.labelled ? r - 10 : r - 7, y, r - 2, y);
            if (tick.labelled) {
                // Labels are black while the ticks keep the scale's colour, so the pen is put back
                // before the next tick.
                const QPen pen = painter.pen();
                painter.setPen(Qt::black);
                DrawLineText(painter, QRect(QPoint(1, y - 5), QPoint(r - 13, y + 4)), Qs(ScaleLabel(spec, tick.value)),
                             Qt::AlignRight, true);
                painter.setPen(pen);
            }
        }
    };
    drawLeft(MainScaleSpec(view), -1, kScaleWidth * (layout.nL + 1));
    for (int i = 1; i <= layout.nL; ++i) {
        const int j = positions.left[i - 1];
        drawLeft(AuxScaleSpec(view, j, config), j, kScaleWidth * (layout.nL + 1 - i));
    }
    const int areaLeft = width() - kScaleWidth * layout.nR + 1;
    const int areaRight = width() - 1;
    for (int k = 0; k < layout.nR; ++k) {
        const int j = positions.right[k];
        const ScaleSpec spec = AuxScaleSpec(view, j, config);
        // Right scales mirror the left ones: the axis stands at the column's left edge, with ticks
        // and labels to its right.
        const int x = areaLeft + kScaleWidth * k;
        painter.setPen(scaleColour(spec, j));
        painter.drawLine(x, top + 5, x, top + h - 5);
        for (const ScaleTick& tick : ScaleTicks(spec, h, true)) {
            const int y = top + tick.y;
            painter.drawLine(x, y, x + (tick.labelled ? 8 : 5), y);
            if (tick.labelled) {
                const QPen pen = painter.pen();
                painter.setPen(Qt::black);
                DrawLineText(painter, QRect(QPoint(x + 10, y - 5), QPoint(areaRight - 1, y + 4)),
                             Qs(ScaleLabel(spec, tick.value)), Qt::AlignLeft, true);
                painter.setPen(pen);
            }
        }
    }
}

void CCurveCtrl::DrawOverview() {
    QImage& image = m_pStripDC->Image();
    // The black fill comes before the test, so a chart without data shows a black strip and not
    // the curves of the data set before.
    image.fill(Qt::black);
    const _tagDevConfig* config = Config();
    if (!config || !state_.HasData()) return;
    image.fill(ColorRef(config->ClrBK));
    QPainter painter(&image);
    const int h = state_.Layout().strip.Height();
    for (int channel = 0; channel < ChannelCount(*config); ++channel) {
        if (config->Chnl[channel].State != kChannelShown) continue;
        // The strip shows the whole record range whatever the plot shows, which is why RenderPlot
        // can leave it alone. Passing h - 1 as both bottom and span uses its full height, without
        // the margins of the plot.
        DrawTrace(painter, channel, *config, state_.first(), state_.last(), state_.StripWidth(), h - 1, h - 1);
    }
}

// Later steps cover earlier ones: background, grid, auxiliary lines, curves in channel order, then
// labels.
void CCurveCtrl::DrawPlot() {
    QImage& image = m_pPlotDC->Image();
    image.fill(Qt::black);
    const _tagDevConfig* config = Config();
    if (!config || !state_.HasData()) return;
    const _tagViewDef& view = config->CurveView;
    image.fill(ColorRef(config->ClrBK));
    QPainter painter(&image);
    const int plotW = state_.PlotWidth();
    const int plotH = state_.Layout().plot.Height();
    // Leaves 6 rows free below and above the scale: a plot 300 high gives bottom 294 and span 288,
    // so the head of the scale is at row 6.
    const int bottom = plotH - 6;
    const int span = plotH - 12;

    if (config->ShowGrid) {
        painter.setPen(ChartPen(ColorRef(config->ClrGrid)));
        const ScaleSpec main{view.MainScaleLo,  view.MainScaleHi, 0, MainScaleType(view) == kScaleVacuum, false,
                             view.MainGridType, view.MainGridNum};
        for (const double v : ScaleTickValues(main.gridType, main.gridNum, main.lo, main.hi, main.log)) {
            const int y = FractionToY(LinearFraction(v, main.lo, main.hi), bottom, span);
            painter.drawLine(0, y, plotW, y);
        }
        for (const int x : state_.GridLines(config->GridRecords)) painter.drawLine(x, 0, x, plotH);
    }

    // Values of auxiliary lines are read as 0 to 100 on a percent scale and against the main
    // scale's limits otherwise. In a plot 300 high, 25 on a percent scale lies 72 rows above row
    // 294, at 222.
    const bool percent = MainScaleType(view) == kScalePercent;
    const double lo = percent ? 0 : view.MainScaleLo;
    const double hi = percent ? 100 : view.MainScaleHi;
    painter.setFont(ChartFont(ViewText(kTextFontSystem), 12, 600));
    for (const _tagViewAuxLine& line : view.AuxLine) {
        if (!line.Enable) continue;
        const int y = FractionToY(LinearFraction(line.Val, lo, hi), bottom, span);
        painter.setPen(ChartPen(ColorRef(line.Clr), 1, PenStyleOf(line.Type)));
        painter.drawLine(0, y, plotW, y);
        painter.setPen(ColorRef(line.Clr));
        // The value stands in the 14 rows directly above its line, y - 14 to y - 1, so the line
        // does not cross it.
        DrawLineText(painter, QRect(QPoint(2, y - 14), QPoint(plotW - 1, y - 1)),
                     Qs(axis::FormatAxisValue(line.Dot, line.Val, MainScaleType(view) == kScaleVacuum ? 1 : 0)),
                     Qt::AlignLeft);
    }

    for (int channel = 0; channel < ChannelCount(*config); ++channel) {
        if (config->Chnl[channel].State != kChannelShown) continue;
        DrawTrace(painter, channel, *config, state_.plotStart(), state_.plotEnd(), plotW, bottom, span);
    }
    DrawLabels(painter, *config);
}

void CCurveCtrl::DrawLabels(QPainter& painter, const _tagDevConfig& config) {
    // The line colour is the complement of the background, so the two differ whatever is
    // configured: 0x000000 gives 0xFFFFFF and 0x102030 gives 0xEFDFCF. The mask drops bits above
    // the lowest 24, so the subtraction cannot go below zero.
    const LabelPlot plot{.plot = QRect(0, 0, state_.PlotWidth(), state_.Layout().plot.Height()),
                         .start = state_.plotStart(),
                         .end = state_.plotEnd(),
                         .font = ChartFont(ViewText(kTextFontSystem), 12, 600),
                         .line = ColorRef(kWhite - (config.ClrBK & kWhite))};
    // The data manager may be dereferenced because DrawPlot gets this far only with a
    // configuration.
    PaintTimeLabels(painter, *m_pData, config, plot, LabelMarkSizes{});
}

void CCurveCtrl::Compose() {
    QImage& back = m_pBackDC->Image();
    // Copying the frame first replaces the whole back buffer, so the marks of the former round
    // vanish. The window mark combines with the pixels below it and would otherwise build up from
    // one call to the next.
    m_pFrameDC->CopyInto(back);
    QPainter painter(&back);
    painter.drawImage(m_pStripDC->Rect().topLeft(), m_pStripDC->Image());
    DrawWindow(painter);
    painter.drawImage(m_pPlotDC->Rect().topLeft(), m_pPlotDC->Image());
    const _tagDevConfig* config = Config();
    // Cursors, information box and time axis go on after the plot image, which would cover those
    // that lie over it.
    if (config && state_.HasData()) {
        DrawCursors(painter);
        DrawCursorInfo(painter, *config);
        DrawTimeAxis(painter, *config);
    }
    update();
}

void CCurveCtrl::DrawWindow(QPainter& back) {
    if (!state_.HasData()) return;
    const Rect& strip = state_.Layout().strip;
    // The two edges may stand in either order. Edges 120 and 80 give mn 80 and mx 120, and the
    // fill is 41 pixels wide because both edges belong to it.
    const int mn = std::min(state_.windowEdge1(), state_.windowEdge2());
    const int mx = std::max(state_.windowEdge1(), state_.windowEdge2());
    back.save();
    back.setClipRect(Q(strip));
    // A selected window tints its part of the strip, and XOR keeps the curves visible through it:
    // on black the brush colour itself appears. Otherwise only edge 1 counts and is drawn as a
    // single line.
    if (state_.windowSelected()) {
        ORVEL::SetRasterOp(back, ORVEL::RasterOp::Xor);
        back.fillRect(QRect(strip.left + mn, strip.top, mx - mn + 1, strip.Height()), ColorRef(kWindowBrush));
    } else {
        ORVEL::SetRasterOp(back, ORVEL::RasterOp::MergePenNot);
        back.setPen(ChartPen(ColorRef(kWhite)));
        const int x = state_.windowEdge1() + state_.Layout().Offset();
        back.drawLine(x, strip.top, x, strip.top + kStripHeight);
    }
    back.restore();
}

void CCurveCtrl::DrawCursors(QPainter& back) {
    const Rect& plot = state_.Layout().plot;
    const int offset = state_.Layout().Offset();
    back.save();
    back.setClipRect(Q(plot));
    back.setPen(ChartPen(ColorRef(kWhite)));
    // Cursor A's pixel is worked out from its time on each call, as it shifts whenever the plot's
    // range changes; cursor B's pixel is kept in the state. Both count from the plot's left side,
    // hence the offset.
    const int xA = TimeToPixel(state_.PlotWidth(), state_.cursorA(), state_.plotStart(), state_.plotEnd()) + offset;
    back.drawLine(xA, plot.top, xA, plot.top + plot.Height());
    // Set after cursor A is drawn, so that it applies to cursor B alone; restore then ends it, and
    // the clip, before the information box is painted.
    ORVEL::SetRasterOp(back, ORVEL::RasterOp::MergePenNot);
    const int xB = state_.cursorX() + offset;
    back.drawLine(xB, plot.top, xB, plot.top + plot.Height());
    back.restore();
}

void CCurveCtrl::DrawCursorInfo(QPainter& back, const _tagDevConfig& config) {
    const Rect& plot = state_.Layout().plot;
    const QFont font = ChartFont(ViewText(kTextFontSystem), 16, 600);
    const QFontMetrics metrics(font);
    const Time t = state_.cursorB();
    const std::string alias = ChannelNameText(*m_pData, config.Alias);
    // A row's text follows its channel number, however wide this machine's
    // font draws the number.
    const int textLeft = std::max(40, 16 + metrics.horizontalAdvance(QStringLiteral("000")) + 2);
    int widest = metrics.horizontalAdvance(Qs("[" + alias + "]"));
    struct Row {
        int channel;
        std::string text;
        bool alarm;
    };
    std::vector<Row> rows;
    const int shown = static_cast<int>(ShownChannels(config).size());
    // Only the result code of the lookup matters here: a channel without a value at cursor B is
    // left out, and the two numbers are dropped.
    const std::vector<int> named = LegendChannels(config, [&](int channel) {
        double value = 0;
        double fraction = 0;
        return m_pData->GetNormalizedValue(0, &value, &fraction, channel, static_cast<uint64_t>(t)) != kValueNone;
    });
    for (const int channel : named) {
        const _tagChnlInfo& info = config.Chnl[channel];
        int alarm = kAlarmNormal;
        const std::string valueText = m_pData->GetChannelValueText(&alarm, channel, static_cast<uint64_t>(t));
        const std::string text =
            " " + ChannelNameText(*m_pData, info.Name) + ": " + valueText + " " + ChannelNameText(*m_pData, info.Unit);
        // Channels before InfoFirst are measured too, though they get no row, so the box keeps its
        // width while its list is scrolled.
        widest = std::max(widest, metrics.horizontalAdvance(Qs(text)) + textLeft);
        if (channel >= state_.InfoFirst()) rows.push_back({channel, text, alarm != kAlarmNormal});
    }
    // Two heading rows plus one for each shown channel, with or without a value at the cursor, as
    // far as rows of 18 pixels fit. With 20 shown channels a plot 300 high has room for 16 rows,
    // which leaves 14 for channels.
    const int boxRows = std::min(shown + 2, plot.Height() / 18);
    // Reported before the early return, so the state learns of 0 rows when the plot is less than
    // 18 pixels high.
    state_.SetInfoRows(std::max(boxRows - 2, 0));
    if (boxRows <= 0) return;
    const int boxWidth = std::max(widest + 20, 160);
    // The box goes to the half that cursor B is not in: in a plot 600 wide, a cursor at 400 puts
    // it at the left edge.
    const int left = state_.cursorX() > state_.PlotWidth() / 2 ? plot.left : plot.right - 1 - boxWidth;
    const QRect box(left, plot.top, boxWidth, boxRows * 18);
    back.fillRect(box, ButtonFace());
    Draw3dRect(back, box, ButtonShadow(), ButtonHighlight());
    Draw3dRect(back, box.adjusted(1, 1, -1, -1), Qt::black, ButtonFace());
    back.setFont(font);
    back.setPen(Qt::black);
    DrawLineText(back, QRect(box.left(), box.top() + 1, box.width(), 18), Qs("[ " + alias + " ]"), Qt::AlignHCenter);
    if (boxRows > 1) {
        DrawLineText(back, QRect(box.left(), box.top() + 18, box.width(), 18),
                     Qs(app_text::FormatDateTimeText(t, false)), Qt::AlignHCenter);
    }
    // The list may be shorter than the box, when channels have no value, or longer, when the plot
    // is low; the loop stops at whichever ends first.
    for (int k = 0; k < boxRows - 2 && k < static_cast<int>(rows.size()); ++k) {
        const Row& row = rows[k];
        const QRect cell(box.left() + 10, box.top() + 36 + 18 * k, box.width() - 20, 18);
        const QColor colour = ColorRef(config.Chnl[row.channel].Clr);
        back.fillRect(QRect(QPoint(cell.left(), cell.top() + 3), QPoint(cell.left() + 11, cell.bottom() - 3)), colour);
        back.setPen(colour);
        DrawLineText(back, cell.adjusted(16, 0, 0, 0), Qs(ChannelNumberText(row.channel)), Qt::AlignLeft);
        back.setPen(ButtonShadow());
        back.drawLine(cell.left(), cell.top(), cell.right(), cell.top());
        back.setPen(row.alarm ? ColorRef(kAlarmText) : QColor(Qt::black));
        DrawLineText(back, cell.adjusted(textLeft, 0, 0, 0), Qs(row.text), Qt::AlignLeft);
    }
}

void CCurveCtrl::DrawTimeAxis(QPainter& back, const _tagDevConfig& config) {
    // Drawing one pixel inside the band, with the clip set to match, keeps labels near its ends
    // from running over the border.
    const Rect band = state_.Layout().TimeBand().Deflated(1, 1);
    const int h = band.Height();
    back.save();
    back.setClipRect(Q(band));
    back.setPen(ButtonShadow());
    back.setFont(ChartFont(kTimesFace, 14));
    // Labels as wide as this machine draws the date and the time, with a
    // little room between them.
    const QFontMetrics metrics(back.font());
    // The last record's date and time stand for the width of all labels. If they measure 62 and
    // 50, w is 70, which TimeAxisTicks receives along with the record spacing.
    const int w = std::max(metrics.horizontalAdvance(Qs(app_text::FormatDateText(state_.last(), false))),
                           metrics.horizontalAdvance(Qs(app_text::FormatTimeText(state_.last(), false)))) +
                  8;
    for (const TimeAxisTick& tick : state_.TimeAxisTicks(config.GridRecords, w)) {
        const int x = band.left + tick.x;
        // Minor ticks are 2 pixels long and major ones 5. A major tick without a label still gets
        // its line.
        if (!tick.major) {
            back.drawLine(x, band.top, x, band.top + 1);
            continue;
        }
        back.drawLine(x, band.top, x, band.top + 4);
        if (!tick.labelled) continue;
        back.setPen(Qt::black);
        DrawLineText(back, QRect(x - w / 2, band.top + 4, w, (h - 4) / 2 - 4),
                     Qs(app_text::FormatDateText(tick.time, false)), Qt::AlignHCenter, true);
        DrawLineText(back, QRect(x - w / 2, band.top + 14, w, h - 14), Qs(app_text::FormatTimeText(tick.time, false)),
                     Qt::AlignHCenter, true);
        // The labels switched the pen to black, and the next tick has to be drawn in the shadow
        // colour again.
        back.setPen(ButtonShadow());
    }
    back.restore();
}

void CCurveCtrl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // One rectangle serves as target and source, because the back buffer covers the whole widget
    // at the same coordinates.
    painter.drawImage(event->rect(), m_pBackDC->Image(), event->rect());
}

void CCurveCtrl::resizeEvent(QResizeEvent*) { Redraw(); }

// Handlers have to take plotBefore before they call the state, which may change the range at once;
// read afterwards, both ranges would agree and the plot would keep its old curves.
void CCurveCtrl::React(const CurveReaction& reaction, TimeRange plotBefore) {
    if (reaction.repaint) {
        // The strip and the scales stay as they are: only the plot follows
        // a new range.
        if (plotBefore.start != state_.plotStart() || plotBefore.end != state_.plotEnd()) {
            RenderPlot();
        } else {
            // Window mark, cursors and information box exist only in the back buffer, so composing
            // it again moves them without drawing a curve.
            Compose();
        }
    }
    // Sent after the repaint, so a listener that reads Picture gets the chart with the cursors in
    // their new place.
    if (reaction.reportCursors) emit cursorsMoved(state_.cursorA(), state_.cursorB());
}

void CCurveCtrl::mousePressEvent(QMouseEvent* event) {
    const TimeRange before{state_.plotStart(), state_.plotEnd()};
    // Any button takes the focus, so that arrow keys and accelerators reach the chart after a
    // click.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    React(state_.PressLeft(p.x(), p.y()), before);
}

void CCurveCtrl::mouseMoveEvent(QMouseEvent* event) {
    const TimeRange before{state_.plotStart(), state_.plotEnd()};
    const QPoint p = event->position().toPoint();
    // Both tests are exact: a drag with a second button or a modifier key held is passed on as a
    // move without the left button.
    const bool leftOnly = event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
    HoverShape shape = HoverShape::Arrow;
    const CurveReaction reaction = state_.MoveMouse(p.x(), p.y(), leftOnly, &shape);
    setCursor(shape == HoverShape::SizeEdge       ? Qt::SizeHorCursor
              : shape == HoverShape::InsideWindow ? Qt::SizeAllCursor
                                                  : Qt::ArrowCursor);
    React(reaction, before);
}

void CCurveCtrl::mouseReleaseEvent(QMouseEvent* event) {
    const TimeRange before{state_.plotStart(), state_.plotEnd()};
    const QPoint p = event->position().toPoint();
    // The release goes to the state wherever it happens, since a drag may end outside the part
    // where it began. The context menu, in contrast, is requested only over the plot.
    if (event->button() == Qt::LeftButton) React(state_.ReleaseLeft(p.x(), p.y()), before);
    if (event->button() == Qt::RightButton && state_.Layout().plot.Contains(p.x(), p.y())) {
        emit contextMenuRequested(event->globalPosition().toPoint());
    }
}

void CCurveCtrl::wheelEvent(QWheelEvent* event) {
    const TimeRange before{state_.plotStart(), state_.plotEnd()};
    // Only vertical turning counts; Qt reports 120 for one notch of an ordinary wheel, positive
    // when turned away from the user.
    React(state_.Wheel(event->angleDelta().y()), before);
}

void CCurveCtrl::keyPressEvent(QKeyEvent* event) {
    const TimeRange before{state_.plotStart(), state_.plotEnd()};
    // Accelerators come first, so a key combination that has a command never moves the cursor as
    // well. A result of 0 means no command.
    if (const int command = AcceleratorCommand(*event)) {
        emit commandRequested(command);
        return;
    }
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        React(state_.ArrowKey(event->key() == Qt::Key_Right), before);
        return;
    }
    // The base class ignores keys it has no use for, which lets them travel on to the parent
    // widget.
    QWidget::keyPressEvent(event);
}
